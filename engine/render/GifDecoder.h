#pragma once
// Animated GIF decoding (giflib): every frame composed onto the logical screen as a viewer
// shows it, with its delay. Pictures from outside are capped: at most MaxSide pixels a side,
// MaxFrames frames and MaxPixels pixels over all frames.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture;

struct GifFrame {
    std::shared_ptr<Texture> picture;  // the whole screen after this frame
    double seconds = 0;                // how long it shows
};

class GifDecoder {
public:
    GifDecoder() = delete;

    static constexpr int MaxSide = 1024;
    static constexpr int MaxFrames = 300;
    static constexpr std::int64_t MaxPixels = 16 * 1024 * 1024;
    // A frame without a delay, or with one too short to honour, shows this long (as browsers do).
    static constexpr double DefaultSeconds = 0.1;

    // The frames; empty (logged) when the bytes are not a GIF, are cut short or exceed the caps.
    static std::vector<GifFrame> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
