#pragma once
// Decodes an OGG Vorbis file into the output format.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Interleaved stereo at 48 kHz; nothing (logged) when the file cannot be decoded.
std::optional<std::vector<float>> DecodeVorbisFile(const std::filesystem::path& path);

}  // namespace engine
