#pragma once
// Clips everything below the object to its rectangle, for drawing and for pointers
// (scroll lists show only what lies in their viewport).

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectMask : public Component, public PointerHandler {
public:
    bool TakesPointer(PointerKind) const override { return false; }
};

}  // namespace engine
