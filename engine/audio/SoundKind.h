#pragma once
// Which decoder a sound file needs, told by its first bytes so a misnamed file still loads.

#include <cstddef>
#include <string_view>

namespace engine {

enum class SoundKind { Vorbis, Wav, Mp3, Unknown };

// How many first bytes the test needs.
constexpr std::size_t SoundKindHeadBytes = 12;

SoundKind DetectSoundKind(std::string_view head);

}  // namespace engine
