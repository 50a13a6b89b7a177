#pragma once
// Shapes made of four-cornered faces in the object's local space.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshCorner {
    Vec3 position;  // local space
    Vec2 uv;        // texture coordinate, (0, 0) top left of the picture
};

struct MeshFace {
    std::array<MeshCorner, 4> corners;  // in order around the face
    Vec3 normal;                        // local outward direction, for shading
};

struct Mesh {
    std::vector<MeshFace> faces;
    bool doubleSided = false;  // false: faces turned away from the camera are skipped
    bool shaded = false;       // faces darken by how far they turn from the light

    // A 1 x 1 square in the local x-y plane centred on the origin, facing -z, cut into
    // segments x segments faces (more faces sort and texture better under perspective).
    static std::shared_ptr<const Mesh> Quad(int segments = 1);
    // A 1 x 1 x 1 cube centred on the origin.
    static std::shared_ptr<const Mesh> Box();
};

}  // namespace engine
