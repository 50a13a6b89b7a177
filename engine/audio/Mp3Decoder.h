#pragma once
// Decodes an MP3 (MPEG audio layer I, II or III) file into the output format, whole.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Interleaved stereo at 48 kHz; nothing (logged) when the file cannot be decoded. The
// encoder's delay and padding, where the file's header states them, are left out, so the
// first sample is the first of the sound that was encoded.
std::optional<std::vector<float>> DecodeMp3File(const std::filesystem::path& path);

}  // namespace engine
