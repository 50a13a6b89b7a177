#pragma once
// The faces one camera sees this frame, in view space, gathered from every renderer and
// then clipped, projected, sorted back to front and drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderer;
class Texture;

struct ViewCorner {
    Vec3 position;  // view space: x right, y up, z away from the camera
    Vec2 uv;
    Color colour;
};

class WorldGeometry {
public:
    // A convex face; sortingOrder draws lower orders first, then farther faces first.
    void Add(std::vector<ViewCorner> corners, const std::shared_ptr<Texture>& texture, int sortingOrder,
             bool doubleSided);
    // Clips at the camera's near plane, projects, draws and empties the list.
    void Draw(Renderer& renderer, const Camera& camera);
    std::size_t FaceCount() const { return faces.size(); }

private:
    struct Face {
        std::vector<ViewCorner> corners;
        std::shared_ptr<Texture> texture;
        int sortingOrder;
        bool doubleSided;
        float depth;
    };
    std::vector<Face> faces;
};

}  // namespace engine
