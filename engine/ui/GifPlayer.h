#pragma once
// Plays an animated GIF on the Image of its object: each frame shows for its own delay, in
// real time (a paused game keeps its promotions moving), looping.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/GifDecoder.h"

namespace engine {

class GifPlayer : public Component {
public:
    bool autoPlay = true;  // starts playing once loaded
    Signal<> onLoaded;     // a GIF was loaded

    // Decodes the file and shows its first frame; false (logged) when it cannot be read.
    bool LoadFromFile(const std::filesystem::path& file);
    bool Load(std::span<const std::uint8_t> bytes);
    void Play() { playing = IsLoaded(); }
    void Stop() { playing = false; }

    bool IsLoaded() const { return !frames.empty(); }
    bool IsPlaying() const { return playing; }
    int FrameIndex() const { return frame; }
    const std::vector<GifFrame>& Frames() const { return frames; }

    void Update() override;

private:
    void Show();

    std::vector<GifFrame> frames;
    int frame = 0;
    double shown = 0;  // seconds the current frame has shown
    bool playing = false;
};

}  // namespace engine
