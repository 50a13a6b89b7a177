#pragma once
// The game's own synthesised music (tools/songsynth) encoded as MP3 here, as most songs from
// outside carry it. Link fourbeat_engine and PkgConfig lame.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileText.h"
#include "Mp3Writer.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace importfixtures {

// The first `seconds` of a shipped song, stereo at 48 kHz.
inline std::string Mp3Music(double seconds = 12) {
    const engine::AudioClip clip = engine::AudioClip::Load(std::filesystem::path(FOURBEAT_ASSETS) /
                                                           "Resources" / "music" / "Novice Practice.ogg");
    const auto samples = clip.Samples();
    const auto wanted = static_cast<std::size_t>(seconds * engine::AudioSampleRate) * engine::AudioChannels;
    std::vector<float> head(samples.begin(), samples.begin() + std::min(wanted, samples.size()));
    const TempFolder folder;
    if (!mp3writer::WriteMp3(folder / "song.mp3", engine::AudioChannels, engine::AudioSampleRate, head))
        return {};
    return FileText(folder / "song.mp3");
}

}  // namespace importfixtures
