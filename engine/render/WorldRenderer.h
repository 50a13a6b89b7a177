#pragma once
// Base of components seen by cameras: meshes and particles. A camera draws the renderers
// whose layer is in its culling mask.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class WorldGeometry;

class WorldRenderer : public Component {
public:
    int layer = 0;         // 0 to 31
    int sortingOrder = 0;  // lower orders are drawn first, whatever their depth

    // Adds this renderer's faces, in the camera's view space.
    virtual void Collect(const Matrix4& worldToView, WorldGeometry& geometry) const = 0;
};

}  // namespace engine
