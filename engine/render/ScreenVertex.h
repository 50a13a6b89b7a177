#pragma once
// One corner of a triangle handed to the renderer, in layout units (x right, y down).

#include "engine/core/Math.h"

namespace engine {

struct ScreenVertex {
    float x = 0;   // layout units from the left edge
    float y = 0;   // layout units from the top edge
    Color colour;  // multiplied with the texture
    float u = 0;   // texture coordinate, 0 to 1 across
    float v = 0;   // texture coordinate, 0 to 1 down

    friend bool operator==(const ScreenVertex&, const ScreenVertex&) = default;
};

}  // namespace engine
