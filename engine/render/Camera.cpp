/*
 * Projects world points onto the layout: view-space x and y are divided by depth, then scaled by
 * the focal length.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

float Camera::FocalLength() const {
    // Dividing by 360 halves the angle as well: 60 degrees over a height of 1920 gives 960 /
    // tan(30 degrees), about 1663.
    return Renderer::LayoutHeight / 2 / std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 view = gameObject().transform().WorldToLocal().MultiplyPoint(world);
    if (view.z == 0) return {Renderer::LayoutWidth / 2, Renderer::LayoutHeight / 2, 0};
    const float focal = FocalLength();
    return {Renderer::LayoutWidth / 2 + view.x / view.z * focal,
            Renderer::LayoutHeight / 2 + view.y / view.z * focal, view.z};
}

}  // namespace engine
