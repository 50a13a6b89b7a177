#pragma once
// Where a UI rectangle sits on the screen, in layout units with the origin at the bottom left.

#include "engine/core/Math.h"

namespace engine {

struct UiFrame {
    Vec2 origin;       // screen position of the pivot
    Vec2 scale{1, 1};  // screen units per local unit
    Vec2 size;         // rectangle size in local units
    Vec2 pivot;        // pivot within the rectangle, 0 to 1 each way

    // The whole screen, the frame of every top-level rectangle's parent.
    static UiFrame Screen();
    // Screen corners of the rectangle.
    Vec2 Min() const;
    Vec2 Max() const;
    Vec2 Center() const { return (Min() + Max()) * 0.5f; }
    bool Contains(Vec2 point) const;
};

// Component-wise product.
inline Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace engine
