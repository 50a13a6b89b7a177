#include "engine/audio/VorbisDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <string>

#include "engine/audio/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Closes the file on every way out.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

std::optional<std::vector<float>> DecodeVorbisFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    VorbisFile vorbis;
    const int opened = ov_fopen(name.c_str(), &vorbis.file);
    if (opened != 0) {
        LogError("audio: cannot read OGG Vorbis file " + name + " (error " + std::to_string(opened) + ")");
        return std::nullopt;
    }
    vorbis.open = true;
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    const int channels = info->channels;
    const long rate = info->rate;
    PcmConverter converter(AUDIO_F32SYS, channels, static_cast<int>(rate));
    if (!converter.IsValid()) return std::nullopt;

    std::vector<float> interleaved;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long frames = ov_read_float(&vorbis.file, &pcm, 4096, &link);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (frames < 0) {
            LogError("audio: corrupt OGG Vorbis data in " + name + " (error " + std::to_string(frames) + ")");
            return std::nullopt;
        }
        const vorbis_info* linkInfo = ov_info(&vorbis.file, link);
        if (linkInfo->channels != channels || linkInfo->rate != rate) {
            LogError("audio: OGG Vorbis file changes its format midway: " + name);
            return std::nullopt;
        }
        interleaved.resize(static_cast<std::size_t>(frames * channels));
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c)
                interleaved[static_cast<std::size_t>(f * channels + c)] = pcm[c][f];
        }
        if (!converter.Put(interleaved.data(), interleaved.size() * sizeof(float))) return std::nullopt;
    }
    return converter.Finish();
}

}  // namespace engine
