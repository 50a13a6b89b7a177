#pragma once
// A sound in the output format (48 kHz, interleaved stereo float). An OGG Vorbis file
// already in that layout is decoded as it is played (streamed): loading reads its header
// only, and the mixer's reads decode the rest a piece ahead.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioClip {
public:
    // An empty clip: not valid, length 0.
    AudioClip() = default;

    // Loads an OGG Vorbis, WAV or MP3 file (told apart by content) and converts it; on failure
    // logs why and returns an empty clip.
    static AudioClip Load(const std::filesystem::path& path);
    // A clip from samples already in the output format; a trailing half frame is dropped.
    static AudioClip FromSamples(std::vector<float> samples);

    bool IsValid() const { return stream != nullptr || !samples.empty(); }
    std::int64_t FrameCount() const;
    // Seconds.
    double Length() const;
    // Interleaved left, right, the whole clip (a streamed clip decodes the rest first).
    std::span<const float> Samples() const;
    // Frames [first, first + count) of the clip, interleaved; decodes up to there first.
    // Safe from the mixer's thread while the main thread holds the clip.
    const float* Frames(std::int64_t first, std::int64_t count) const;

private:
    struct Stream;
    static AudioClip StreamVorbis(const std::filesystem::path& path);

    std::vector<float> samples;
    std::shared_ptr<Stream> stream;  // set for a streamed clip, whose samples live there
};

}  // namespace engine
