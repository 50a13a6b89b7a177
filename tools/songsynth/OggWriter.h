#pragma once
// Encodes stereo audio as an Ogg Vorbis file (variable bit rate).

#include <filesystem>
#include <string>

#include "tools/songsynth/Synth.h"

namespace songsynth {

struct OggTags {
    std::string title;
    std::string artist;
};

// quality from -0.1 to 1.0; the stream serial number is fixed so the bytes repeat run to run.
bool WriteOgg(const std::filesystem::path& file, const StereoBuffer& audio, const OggTags& tags,
              float quality, std::string& error);

}  // namespace songsynth
