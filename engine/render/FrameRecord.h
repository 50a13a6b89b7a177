#pragma once
// One frame's drawing kept as the calls made to the renderer, so that it can be compared
// with the frame last shown and drawn onto the screen only when it differs.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenVertex.h"

namespace engine {

class Renderer;
class Texture;

class FrameRecord {
public:
    void Clear(Color colour);
    void Triangles(std::span<const ScreenVertex> vertices, std::span<const int> indices,
                   const std::shared_ptr<Texture>& texture);
    void Clip(float left, float top, float width, float height);
    void NoClip();

    // Makes the same calls on a renderer that draws at once.
    void PlayOnto(Renderer& renderer) const;
    bool Empty() const { return commands.empty(); }
    void Reset() { commands.clear(); }
    // The same calls with the same values; pictures compare by identity (a record holds
    // its pictures, so none is freed and replaced at the same address while compared).
    friend bool operator==(const FrameRecord&, const FrameRecord&) = default;

private:
    enum class Kind { Clear, Triangles, Clip, NoClip };
    struct Command {
        Kind kind = Kind::Clear;
        Color colour;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
        std::shared_ptr<Texture> texture;
        std::array<float, 4> area{};  // left, top, width, height of a clip
        friend bool operator==(const Command&, const Command&) = default;
    };
    std::vector<Command> commands;
};

}  // namespace engine
