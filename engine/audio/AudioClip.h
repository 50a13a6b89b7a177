#pragma once
// A decoded sound in the output format (48 kHz, interleaved stereo float).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

class AudioClip {
public:
    // An empty clip: not valid, length 0.
    AudioClip() = default;

    // Loads an OGG Vorbis or WAV file (told apart by content) and converts it; on failure
    // logs why and returns an empty clip.
    static AudioClip Load(const std::filesystem::path& path);
    // A clip from samples already in the output format; a trailing half frame is dropped.
    static AudioClip FromSamples(std::vector<float> samples);

    bool IsValid() const { return !samples.empty(); }
    std::int64_t FrameCount() const;
    // Seconds.
    double Length() const;
    // Interleaved left, right.
    std::span<const float> Samples() const { return samples; }

private:
    std::vector<float> samples;
};

}  // namespace engine
