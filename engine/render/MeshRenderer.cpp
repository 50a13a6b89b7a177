/*
 * Turns a mesh into view-space faces for one camera. Each face takes its colour from the material,
 * darkened by its angle to a fixed light when the mesh is shaded, and then goes to the shared
 * geometry collector.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/WorldGeometry.h"

namespace engine {
namespace {

float Brightness(Vec3 worldNormal) {
    const Vec3 light{0.3f, 0.8f, -0.5f};  // from above, slightly in front and to the right
    const float length = worldNormal.Length() * light.Length();
    // A normal of zero length, as from an object scaled to nothing, has no direction; full
    // brightness avoids dividing by zero.
    if (length <= 0) return 1;
    const float facing =
        (worldNormal.x * light.x + worldNormal.y * light.y + worldNormal.z * light.z) / length;
    // Ranges from 0.55 for faces turned away to 1 for faces straight at the light; an upward
    // normal gets about 0.91.
    return 0.55f + 0.45f * std::max(facing, 0.0f);
}

}  // namespace

void MeshRenderer::Collect(const Matrix4& worldToView, WorldGeometry& geometry) const {
    if (!mesh || !material) return;
    const Matrix4 localToWorld = gameObject().transform().LocalToWorld();
    const Matrix4 localToView = worldToView * localToWorld;
    const Vec2 offset = material->textureOffset;
    for (const MeshFace& face : mesh->faces) {
        Color colour = material->color;
        if (mesh->shaded) {
            const float light = Brightness(localToWorld.MultiplyVector(face.normal));
            colour.r *= light;
            colour.g *= light;
            colour.b *= light;
        }
        std::vector<ViewCorner> corners;
        corners.reserve(face.corners.size());
        // Texture v runs downwards, so the vertical offset is subtracted while the horizontal one
        // is added.
        for (const MeshCorner& corner : face.corners)
            corners.push_back(ViewCorner{localToView.MultiplyPoint(corner.position),
                                         {corner.uv.x + offset.x, corner.uv.y - offset.y},
                                         colour});
        geometry.Add(std::move(corners), material->texture, sortingOrder, mesh->doubleSided);
    }
}

}  // namespace engine
