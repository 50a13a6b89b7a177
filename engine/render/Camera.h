#pragma once
// A perspective camera looking along its local +z with +y up, drawing onto the whole
// 1080 x 1920 layout. Cameras draw in order of depth, before the UI.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;             // vertical, in degrees
    float nearClipPlane = 0.3f;         // nothing nearer than this is drawn
    float farClipPlane = 1000;          // faces farther than this are skipped
    float depth = 0;                    // lower depths draw first
    std::uint32_t cullingMask = ~0u;    // bit n set: draws renderers on layer n
    Color backgroundColor{0, 0, 0, 1};  // the screen is cleared with the first camera's

    // A world point on the screen: x, y in layout units from the bottom left, z its
    // distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Layout units per view unit at depth 1.
    float FocalLength() const;
};

}  // namespace engine
