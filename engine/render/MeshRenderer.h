#pragma once
// Draws a mesh with a material at the object's placement.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    std::shared_ptr<const Mesh> mesh = Mesh::Box();
    std::shared_ptr<Material> material = std::make_shared<Material>();

    void Collect(const Matrix4& worldToView, WorldGeometry& geometry) const override;
};

}  // namespace engine
