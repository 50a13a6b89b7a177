#pragma once
// A picture held as CPU pixels; the renderer uploads it on first draw.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class Texture {
public:
    // Takes ownership of an RGBA surface; prefer the loaders below.
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // ---- Loading: PNG or JPEG, told apart by their bytes, at most 4096 pixels a side;
    // null and a logged error when the picture cannot be read.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> LoadFromMemory(std::span<const std::uint8_t> bytes);
    // A single-colour picture, handy for tests and placeholders.
    static std::shared_ptr<Texture> CreateSolid(int width, int height, std::uint32_t rgba);
    // A glow along the edges: the colour at the border, fading to clear `depth` (a fraction
    // of the smaller side) inside it.
    static std::shared_ptr<Texture> CreateEdgeGlow(int width, int height, std::uint32_t rgb, float depth);

    // A width x height piece of this picture whose top-left corner is (x, y); what lies
    // outside this picture stays transparent.
    std::shared_ptr<Texture> Region(int x, int y, int width, int height) const;

    int Width() const;
    int Height() const;
    // The pixel at (x, y) from the top left; transparent black outside the picture.
    Color Pixel(int x, int y) const;
    // The pixels; owned by the texture.
    SDL_Surface* Surface() const { return surface; }

private:
    SDL_Surface* surface;
};

}  // namespace engine
