#pragma once
// One pointer (mouse or finger) event as delivered to components.

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;   // mouse -1, fingers 0.. in the order they touched
    Vec2 position;       // layout units of the 1080 x 1920 screen, origin bottom left
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // movement since the previous event of this pointer
    double time = 0;     // when it happened: real seconds on the frame clock (Time::unscaledTime)
};

}  // namespace engine
