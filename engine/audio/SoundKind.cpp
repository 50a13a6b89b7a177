#include "engine/audio/SoundKind.h"

namespace engine {

SoundKind DetectSoundKind(std::string_view head) {
    if (head.substr(0, 4) == "OggS") return SoundKind::Vorbis;
    if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE")
        return SoundKind::Wav;
    // An ID3v2 tag, or an MPEG audio frame header: eleven sync bits, a version that is not
    // the reserved one, a layer.
    if (head.substr(0, 3) == "ID3") return SoundKind::Mp3;
    if (head.size() >= 2) {
        const auto first = static_cast<unsigned char>(head[0]);
        const auto second = static_cast<unsigned char>(head[1]);
        if (first == 0xff && (second & 0xe0) == 0xe0 && ((second >> 3) & 3) != 1 && ((second >> 1) & 3) != 0)
            return SoundKind::Mp3;
    }
    return SoundKind::Unknown;
}

}  // namespace engine
