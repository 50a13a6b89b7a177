#pragma once
// Writes small sound files for the decoding tests: WAV by hand, OGG through libvorbisenc.

#include <filesystem>
#include <vector>

namespace engine::test {

struct WavLayout {
    int channels;
    int sampleRate;
    int bits;      // 8, 16 or 24 for integer samples, 32 for float
    bool isFloat;  // IEEE float samples
};

// samples: interleaved, in -1 to 1.
void WriteWav(const std::filesystem::path& path, WavLayout layout, const std::vector<float>& samples);
void WriteOgg(const std::filesystem::path& path, int channels, int sampleRate,
              const std::vector<float>& samples);

}  // namespace engine::test
