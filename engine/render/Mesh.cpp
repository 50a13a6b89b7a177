/*
 * Builds the face lists of two unit shapes and hands them out as shared, read-only meshes. Each
 * shape is made on first request and kept for the rest of the run, so repeated calls return the
 * same object and a mesh must not be changed once it is handed out.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>

namespace engine {

std::shared_ptr<const Mesh> Mesh::Quad(int segments) {
    static std::map<int, std::shared_ptr<const Mesh>> made;
    // Zero and negative counts become 1, and counts above 64 share the entry for 64, which also
    // bounds the cache.
    segments = std::clamp(segments, 1, 64);
    auto& quad = made[segments];
    if (quad) return quad;
    auto mesh = std::make_shared<Mesh>();
    mesh->doubleSided = true;
    const float step = 1.0f / static_cast<float>(segments);
    for (int row = 0; row < segments; ++row) {
        for (int column = 0; column < segments; ++column) {
            const float x0 = -0.5f + column * step;
            const float y0 = -0.5f + row * step;
            const float u0 = column * step;
            // With 2 segments, row 1 starts at y0 = 0 and v0 = 0.5, and its upper corners get y =
            // 0.5 and v = 0.
            const float v0 = 1 - row * step;  // local +y is the picture's top
            mesh->faces.push_back(MeshFace{{{{{x0, y0, 0}, {u0, v0}},
                                             {{x0, y0 + step, 0}, {u0, v0 - step}},
                                             {{x0 + step, y0 + step, 0}, {u0 + step, v0 - step}},
                                             {{x0 + step, y0, 0}, {u0 + step, v0}}}},
                                           {0, 0, -1}});
        }
    }
    quad = mesh;
    return quad;
}

std::shared_ptr<const Mesh> Mesh::Box() {
    static const std::shared_ptr<const Mesh> box = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->shaded = true;
        // Each face seen from outside: corners clockwise on screen from the top left.
        const auto face = [&mesh](Vec3 topLeft, Vec3 right, Vec3 down, Vec3 normal) {
            // The two edge vectors span the face. For the front, (-0.5, 0.5, -0.5) plus right (1,
            // 0, 0) plus down (0, -1, 0) gives the bottom right corner (0.5, -0.5, -0.5).
            mesh->faces.push_back(MeshFace{{{{topLeft, {0, 0}},
                                             {topLeft + right, {1, 0}},
                                             {topLeft + right + down, {1, 1}},
                                             {topLeft + down, {0, 1}}}},
                                           normal});
        };
        face({-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1});  // front
        face({0.5f, 0.5f, 0.5f}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1});    // back
        face({-0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0});  // left
        face({0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0});    // right
        face({-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});    // top
        face({-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});  // bottom
        return mesh;
    }();
    return box;
}

}  // namespace engine
