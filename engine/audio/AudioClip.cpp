#include "engine/audio/AudioClip.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

enum class FileKind { Missing, Vorbis, Wav, Unknown };

// The container's magic bytes decide, so a misnamed file still loads.
FileKind DetectKind(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileKind::Missing;
    std::array<char, 12> head{};
    in.read(head.data(), head.size());
    if (in.gcount() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) return FileKind::Vorbis;
    if (in.gcount() == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
        std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
        return FileKind::Wav;
    }
    return FileKind::Unknown;
}

}  // namespace

AudioClip AudioClip::Load(const std::filesystem::path& path) {
    std::optional<std::vector<float>> samples;
    switch (DetectKind(path)) {
        case FileKind::Missing:
            LogError("audio: cannot open sound file " + path.string());
            return {};
        case FileKind::Unknown:
            LogError("audio: not an OGG Vorbis or WAV file: " + path.string());
            return {};
        case FileKind::Vorbis:
            samples = DecodeVorbisFile(path);
            break;
        case FileKind::Wav:
            samples = DecodeWavFile(path);
            break;
    }
    if (!samples) return {};  // the decoder has said why
    AudioClip clip = FromSamples(std::move(*samples));
    if (!clip.IsValid()) LogError("audio: no sound in " + path.string());
    return clip;
}

AudioClip AudioClip::FromSamples(std::vector<float> samples) {
    AudioClip clip;
    samples.resize(samples.size() - samples.size() % AudioChannels);
    clip.samples = std::move(samples);
    return clip;
}

std::int64_t AudioClip::FrameCount() const {
    return static_cast<std::int64_t>(samples.size() / AudioChannels);
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / AudioSampleRate;
}

}  // namespace engine
