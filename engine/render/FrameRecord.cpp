/*
 * Each recording call appends one command and sets just the fields its kind needs; the rest keep
 * their defaults, so equal calls compare equal. PlayOnto repeats the commands in recorded order.
 */
#include "engine/render/FrameRecord.h"

#include "engine/render/Renderer.h"

namespace engine {

void FrameRecord::Clear(Color colour) {
    // A new command has kind Clear by default, so the colour is all it needs.
    Command& command = commands.emplace_back();
    command.colour = colour;
}

void FrameRecord::Triangles(std::span<const ScreenVertex> vertices, std::span<const int> indices,
                            const std::shared_ptr<Texture>& texture) {
    Command& command = commands.emplace_back();
    command.kind = Kind::Triangles;
    // Copied, since the spans only borrow the caller's arrays and replay comes later.
    command.vertices.assign(vertices.begin(), vertices.end());
    command.indices.assign(indices.begin(), indices.end());
    command.texture = texture;
}

void FrameRecord::Clip(float left, float top, float width, float height) {
    Command& command = commands.emplace_back();
    command.kind = Kind::Clip;
    command.area = {left, top, width, height};
}

void FrameRecord::NoClip() {
    commands.emplace_back().kind = Kind::NoClip;
}

void FrameRecord::PlayOnto(Renderer& renderer) const {
    // The commands stay in place, so a record already shown can still be compared.
    for (const Command& command : commands) {
        switch (command.kind) {
            case Kind::Clear:
                renderer.Clear(command.colour);
                break;
            case Kind::Triangles:
                renderer.DrawTriangles(command.vertices, command.indices, command.texture);
                break;
            case Kind::Clip:
                renderer.SetClip(command.area[0], command.area[1], command.area[2], command.area[3]);
                break;
            case Kind::NoClip:
                renderer.ClearClip();
                break;
        }
    }
}

}  // namespace engine
