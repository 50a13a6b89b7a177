#pragma once
// Writes small sound files for the decoding tests: WAV by hand, OGG through libvorbisenc.

#include <cstdint>
#include <filesystem>
#include <optional>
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
// Makes an OGG file declare what a broken or hostile one would: the sample rate of its
// identification header, the length (granule position) of its last page. Every page's
// checksum is made good again, so only the declared value is wrong.
void DeclareInOgg(const std::filesystem::path& path, std::optional<std::uint32_t> sampleRate,
                  std::optional<std::int64_t> lastGranule);

}  // namespace engine::test
