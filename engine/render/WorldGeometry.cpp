/*
 * Draws the faces gathered for one camera as batches of textured triangles. Faces are sorted, cut
 * at the near plane while still in view space, split where their texture repeats, then projected
 * and tested for facing. Neighbouring pieces with the same texture share one draw call, and a
 * change of texture sends the batch out first so the sorted order holds. Drawing empties the list,
 * so faces must be added again for the next frame.
 */
#include "engine/render/WorldGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenVertex.h"

namespace engine {
namespace {

// Position, texture coordinates and colour move by the same t, so a corner made by a cut lies on
// the original edge and matches it in look.
ViewCorner Between(const ViewCorner& a, const ViewCorner& b, float t) {
    return ViewCorner{Lerp(a.position, b.position, t),
                      {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t},
                      Lerp(a.colour, b.colour, t)};
}

// Keeps the part of a convex face where value(corner) >= limit (keepAbove) or <= limit.
template <class Value>
std::vector<ViewCorner> Clip(const std::vector<ViewCorner>& face, Value value, float limit, bool keepAbove) {
    std::vector<ViewCorner> kept;
    const auto inside = [&](const ViewCorner& c) {
        return keepAbove ? value(c) >= limit : value(c) <= limit;
    };
    // Walks the edges in order, wrapping from the last corner to the first, so the winding
    // survives and a convex face stays convex.
    for (std::size_t i = 0; i < face.size(); ++i) {
        const ViewCorner& a = face[i];
        const ViewCorner& b = face[(i + 1) % face.size()];
        if (inside(a)) kept.push_back(a);
        // The two ends lie on different sides, so their values differ and the division is sound.
        // Values 1 and 5 with a limit of 2 give t = 0.25.
        if (inside(a) != inside(b)) kept.push_back(Between(a, b, (limit - value(a)) / (value(b) - value(a))));
    }
    return kept;
}

// Cuts a face where its texture coordinates cross whole numbers and shifts each piece into
// [0, 1], so an offset texture repeats (SDL's geometry clamps instead of wrapping).
void WrapTexture(std::vector<ViewCorner> face, std::vector<std::vector<ViewCorner>>& pieces, int axis) {
    const auto coordinate = [axis](const ViewCorner& c) { return axis == 0 ? c.uv.x : c.uv.y; };
    // Needs at least one corner; callers pass faces of three or more.
    float low = coordinate(face[0]);
    for (const ViewCorner& c : face) low = std::min(low, coordinate(c));
    // The small tolerance counts a lowest value of 0.99999 as 1. Without it, rounding at the
    // previous cut could pick the same cell again, and the remainder would not move on.
    const float cell = std::floor(low + 1e-4f);
    // A face spanning 0.5 to 2.5 is cut into 0.5 to 1, 1 to 2 and 2 to 2.5, which shift to 0.5 to
    // 1, 0 to 1 and 0 to 0.5. A face that just touches the line leaves two corners here and is
    // dropped below.
    std::vector<ViewCorner> rest = Clip(face, coordinate, cell + 1, true);
    std::vector<ViewCorner> piece = Clip(face, coordinate, cell + 1, false);
    for (ViewCorner& c : piece) (axis == 0 ? c.uv.x : c.uv.y) -= cell;
    if (piece.size() >= 3) {
        // A piece finished along u still has to be split along v; only after that is it ready to
        // draw.
        if (axis == 0)
            WrapTexture(piece, pieces, 1);
        else
            pieces.push_back(piece);
    }
    if (rest.size() >= 3) WrapTexture(rest, pieces, axis);
}

}  // namespace

void WorldGeometry::Add(std::vector<ViewCorner> corners, const std::shared_ptr<Texture>& texture,
                        int sortingOrder, bool doubleSided) {
    if (corners.size() < 3) return;
    float depth = 0;
    for (const ViewCorner& c : corners) depth += c.position.z;
    // The mean z of the uncut corners serves both as the sort key and for the far plane test.
    depth /= static_cast<float>(corners.size());
    faces.push_back(Face{std::move(corners), texture, sortingOrder, doubleSided, depth});
}

void WorldGeometry::Draw(Renderer& renderer, const Camera& camera) {
    // A stable sort keeps faces with equal order and depth in the order they were added. A face of
    // order 0 at depth 5 is drawn before one of order 1 at depth 50.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    const float halfHeight = Renderer::LayoutHeight / 2;
    const float focal = camera.FocalLength();
    // Divides by z, so it may only be given corners already cut at a near plane greater than zero.
    // y is subtracted because screen rows count downwards.
    const auto toScreen = [&](const ViewCorner& c) {
        return ScreenVertex{Renderer::LayoutWidth / 2 + c.position.x / c.position.z * focal,
                            halfHeight - c.position.y / c.position.z * focal, c.colour, c.uv.x, c.uv.y};
    };

    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
    const Texture* batchTexture = nullptr;
    // Shares ownership of the batch's texture until it is drawn; the raw pointer beside it serves
    // for comparison.
    std::shared_ptr<Texture> batchOwner;
    const auto flush = [&] {
        renderer.DrawTriangles(vertices, indices, batchOwner);
        vertices.clear();
        indices.clear();
    };
    std::vector<std::vector<ViewCorner>> pieces;
    for (const Face& face : faces) {
        // Judges the face as a whole: one that crosses the far plane is drawn uncut if its mean
        // depth is within it.
        if (face.depth > camera.farClipPlane) continue;
        const auto depthOf = [](const ViewCorner& c) { return c.position.z; };
        std::vector<ViewCorner> visible = Clip(face.corners, depthOf, camera.nearClipPlane, true);
        if (visible.size() < 3) continue;
        pieces.clear();
        if (face.texture)
            WrapTexture(std::move(visible), pieces, 0);
        else
            pieces.push_back(std::move(visible));
        for (const auto& piece : pieces) {
            // Vertices can be empty here after a culled piece, and the test avoids an empty draw.
            if (face.texture.get() != batchTexture && !vertices.empty()) flush();
            batchTexture = face.texture.get();
            batchOwner = face.texture;
            float area = 0;
            for (std::size_t i = 0; i < piece.size(); ++i) vertices.push_back(toScreen(piece[i]));
            const auto start = static_cast<int>(vertices.size() - piece.size());
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const ScreenVertex& a = vertices[start + i];
                const ScreenVertex& b = vertices[start + (i + 1) % piece.size()];
                // Sums to twice the signed area. With y pointing down, a positive sum means
                // clockwise on screen: (0,0), (1,0), (1,1) gives 1.
                area += a.x * b.y - b.x * a.y;
            }
            // Pieces facing away or seen edge-on are taken back. No index refers to their vertices
            // yet, so shrinking the list is enough.
            if (!face.doubleSided && area <= 0) {
                vertices.resize(start);
                continue;
            }
            // Fans out from the first corner, which works because pieces are convex: four corners
            // give 0, 1, 2 and 0, 2, 3, offset by start.
            for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
                indices.push_back(start);
                indices.push_back(start + static_cast<int>(i));
                indices.push_back(start + static_cast<int>(i) + 1);
            }
        }
    }
    if (!vertices.empty()) flush();
    faces.clear();
}

}  // namespace engine
