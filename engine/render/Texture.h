#pragma once
// A picture held as CPU pixels; the renderer uploads it on first draw. A shipped picture may
// wait as its file's bytes until its pixels are first needed.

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
    // The same checks as LoadFromFile, but the pixels are decoded on their first use (drawn,
    // read, cut or saved): most of the pictures a scene names are never drawn headless. The
    // size comes from the header; a body that fails to decode then leaves the picture empty.
    static std::shared_ptr<Texture> LoadFromFileOnUse(const std::filesystem::path& file);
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
    // The pixels, decoded now if they were waiting; owned by the texture.
    SDL_Surface* Surface() const;

private:
    struct Encoded;
    Texture(std::unique_ptr<Encoded> waiting, int width, int height);

    mutable SDL_Surface* surface = nullptr;
    mutable std::unique_ptr<Encoded> encoded;  // until the first use
    int pixelWidth = 0;
    int pixelHeight = 0;
};

}  // namespace engine
