#pragma once
// Writes 16-bit PCM WAV files: the sound effects, and renders for listening checks.

#include <filesystem>
#include <string>

#include "tools/songsynth/Synth.h"

namespace songsynth {

// Stereo when mono is false; mono takes the left channel.
bool WriteWav(const std::filesystem::path& file, const StereoBuffer& audio, bool mono, std::string& error);

}  // namespace songsynth
