/*
 * Reads OGG Vorbis files through vorbisfile. The reader hands out decoded samples in the file's
 * own channel count and rate; DecodeVorbisFile pulls pieces until an empty one marks the end,
 * pushing each through a PcmConverter whose Finish gives the whole result. A missing optional
 * means failure, an empty piece the normal end.
 */
#include "engine/audio/VorbisDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <limits>

#include "engine/audio/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {

// Closes the file on every way out.
struct VorbisReader::File {
    OggVorbis_File file{};
    // Set once ov_fopen has succeeded: after a failed open there is nothing for ov_clear to close.
    bool open = false;
    ~File() {
        if (open) ov_clear(&file);
    }
};

VorbisReader::~VorbisReader() = default;

std::unique_ptr<VorbisReader> VorbisReader::Open(const std::filesystem::path& path) {
    std::unique_ptr<VorbisReader> reader(new VorbisReader());
    reader->name = path.string();
    reader->file = std::make_unique<File>();
    const int opened = ov_fopen(reader->name.c_str(), &reader->file->file);
    if (opened != 0) {
        LogError("audio: cannot read OGG Vorbis file " + reader->name + " (error " + std::to_string(opened) +
                 ")");
        return nullptr;
    }
    reader->file->open = true;
    // The -1 asks for the current link's format; Next holds every later link to it.
    const vorbis_info* info = ov_info(&reader->file->file, -1);
    reader->channels = info->channels;
    reader->rate = info->rate;
    const ogg_int64_t total = ov_pcm_total(&reader->file->file, -1);
    // A stream that cannot seek gives a negative error code here; any such code becomes -1.
    reader->frames = total >= 0 ? total : -1;
    return reader;
}

std::optional<std::span<const float>> VorbisReader::Next() {
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&file->file, &pcm, 4096, &link);
        if (got == 0) return std::span<const float>();
        if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (got < 0) {
            LogError("audio: corrupt OGG Vorbis data in " + name + " (error " + std::to_string(got) + ")");
            return std::nullopt;
        }
        // A chained file may hold several links, each with its own format.
        const vorbis_info* linkInfo = ov_info(&file->file, link);
        if (linkInfo->channels != channels || linkInfo->rate != rate) {
            LogError("audio: OGG Vorbis file changes its format midway: " + name);
            return std::nullopt;
        }
        // vorbisfile gives one array per channel. In stereo, 1024 frames fill 2048 floats, and
        // frame 3 of channel 1 lands at index 7. The buffer is reused, so a returned span lasts
        // only until the next call.
        interleaved.resize(static_cast<std::size_t>(got * channels));
        for (long f = 0; f < got; ++f) {
            for (int c = 0; c < channels; ++c)
                interleaved[static_cast<std::size_t>(f * channels + c)] = pcm[c][f];
        }
        return std::span<const float>(interleaved);
    }
}

std::optional<std::vector<float>> DecodeVorbisFile(const std::filesystem::path& path) {
    std::unique_ptr<VorbisReader> reader = VorbisReader::Open(path);
    if (!reader) return std::nullopt;
    // Unknown (a stream that cannot seek) counts as nothing declared: only the margin plays.
    const int sampleRate =
        static_cast<int>(std::clamp<long>(reader->Rate(), 0, std::numeric_limits<int>::max()));
    PcmConverter converter(AUDIO_F32SYS, reader->Channels(), sampleRate, reader->Frames(), path.string());
    if (!converter.IsValid()) return std::nullopt;
    for (;;) {
        std::optional<std::span<const float>> piece = reader->Next();
        if (!piece) return std::nullopt;
        if (piece->empty()) break;
        if (!converter.Put(piece->data(), piece->size_bytes())) return std::nullopt;
    }
    return converter.Finish();
}

}  // namespace engine
