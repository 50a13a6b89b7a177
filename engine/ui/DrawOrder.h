#pragma once
// Lifts an object and everything below it over the other objects of its scene (or of the
// persistent ones): an overlay built inside an early root, such as a pause layer, still lies
// over roots built after it, for the eye and for pointers. Higher orders lie higher; objects of
// one order keep their tree order.

#include "engine/core/Component.h"

namespace engine {

class DrawOrder : public Component {
public:
    int order = 1;  // 0 draws in tree order, as without the component
};

}  // namespace engine
