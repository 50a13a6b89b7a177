#pragma once
// A note's type and look. Setting the type switches the material of the child "Cube"; a
// hold body's 5 is stored directly.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
struct Material;
}

class NoteObject : public engine::Component {
public:
    int noteType = 0;                                 // 1 tap, 2 flick, 3 hold head, 5 hold body
    std::shared_ptr<engine::Material> TapMaterial;    // look of taps
    std::shared_ptr<engine::Material> flickMaterial;  // look of flicks
    std::shared_ptr<engine::Material> holdMaterial;   // look of hold heads

    int NoteType() const { return noteType; }
    // 1 and 4 tap look, 2 flick, 3 hold head; other values keep the material.
    void NoteType(int value);
};
