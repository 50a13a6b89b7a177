/*
 * Loads sound files as float samples in the one channel count and rate the engine plays. Load
 * picks the decoder from the file's first bytes. WAV and MP3 are decoded whole, while a Vorbis
 * file already in that layout gets a Stream, which decodes as frames are asked for and is shared
 * by copies of the clip. FrameCount, Samples and Frames answer alike for both kinds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/PcmConverter.h"
#include "engine/audio/SoundKind.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The file's first bytes, or nothing when it cannot be opened.
std::optional<std::string> Head(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(SoundKindHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the head gives just the bytes it has, without the zero padding.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

}  // namespace

// Readers take pointers into `samples` while another thread may be appending. That works because
// the room is reserved up front, so the data never moves, and because `ready` is raised only after
// the frames below it are written.
struct AudioClip::Stream {
    static constexpr std::int64_t AheadFrames = 4096;  // decoded beyond what a read asks for

    std::mutex mutex;                      // one decoder at a time
    std::unique_ptr<VorbisReader> reader;  // null once read to the end
    std::vector<float> samples;            // decoded so far; room for the whole clip from the start
    std::int64_t frames = 0;               // the clip's length
    std::atomic<std::int64_t> ready{0};    // frames decoded

    // Decodes until `needed` frames are there (or the clip ends). A file that fails midway
    // or ends early plays silence for the rest.
    void DecodeTo(std::int64_t needed) {
        needed = std::min(frames, needed);
        // The usual way out, without the mutex. The acquire pairs with the release store below, so
        // the frames counted in `ready` are visible to this thread.
        if (ready.load(std::memory_order_acquire) >= needed) return;
        std::lock_guard lock(mutex);
        // Decoding ahead spares later reads the lock: a request up to frame 1000 of a long clip
        // decodes to at least 5096.
        const std::int64_t target = std::min(frames, needed + AheadFrames);
        while (reader && static_cast<std::int64_t>(samples.size()) < target * AudioChannels) {
            std::optional<std::span<const float>> piece = reader->Next();
            if (!piece || piece->empty()) {
                reader.reset();
                break;
            }
            // A file may hold more than it declared. The surplus is cut, as growing past the
            // reserved room would move the data under the readers.
            const std::size_t room = static_cast<std::size_t>(frames * AudioChannels) - samples.size();
            samples.insert(samples.end(), piece->begin(), piece->begin() + std::min(room, piece->size()));
        }
        // Fills up with silence, so `ready` reaches the clip's length and later calls return at
        // the first check.
        if (!reader) samples.resize(static_cast<std::size_t>(frames * AudioChannels), 0.0f);
        ready.store(static_cast<std::int64_t>(samples.size()) / AudioChannels, std::memory_order_release);
    }
};

AudioClip AudioClip::StreamVorbis(const std::filesystem::path& path) {
    std::unique_ptr<VorbisReader> reader = VorbisReader::Open(path);
    if (!reader) return {};
    if (reader->Channels() != AudioChannels || reader->Rate() != AudioSampleRate || reader->Frames() <= 0) {
        // Another layout goes through the converter, whole.
        reader.reset();
        // The first reader is closed before the file is opened again for a full decode.
        std::optional<std::vector<float>> samples = DecodeVorbisFile(path);
        if (!samples) return {};
        AudioClip clip = FromSamples(std::move(*samples));
        if (!clip.IsValid()) LogError("audio: no sound in " + path.string());
        return clip;
    }
    // The whole clip's room is reserved from what the file declares.
    if (reader->Frames() > PcmConverter::MaxSeconds * AudioSampleRate) {
        LogError("audio: " + path.string() + " declares " +
                 std::to_string(reader->Frames() / AudioSampleRate) + " s, longer than the " +
                 std::to_string(PcmConverter::MaxSeconds) + " s a sound may last");
        return {};
    }
    AudioClip clip;
    clip.stream = std::make_shared<Stream>();
    clip.stream->frames = reader->Frames();
    // Must precede any decoding, and the frame count must be read before the reader is moved away
    // in the next step.
    clip.stream->samples.reserve(static_cast<std::size_t>(reader->Frames() * AudioChannels));
    clip.stream->reader = std::move(reader);
    return clip;
}

AudioClip AudioClip::Load(const std::filesystem::path& path) {
    const std::optional<std::string> head = Head(path);
    if (!head) {
        LogError("audio: cannot open sound file " + path.string());
        return {};
    }
    std::optional<std::vector<float>> samples;
    switch (DetectSoundKind(*head)) {
        case SoundKind::Unknown:
            LogError("audio: not an OGG Vorbis, WAV or MP3 file: " + path.string());
            return {};
        case SoundKind::Vorbis:
            return StreamVorbis(path);
        case SoundKind::Wav:
            samples = DecodeWavFile(path);
            break;
        case SoundKind::Mp3:
            samples = DecodeMp3File(path);
            break;
    }
    if (!samples) return {};  // the decoder has said why
    AudioClip clip = FromSamples(std::move(*samples));
    if (!clip.IsValid()) LogError("audio: no sound in " + path.string());
    return clip;
}

AudioClip AudioClip::FromSamples(std::vector<float> samples) {
    AudioClip clip;
    // Drops an incomplete last frame: with two channels, 7 samples become 6.
    samples.resize(samples.size() - samples.size() % AudioChannels);
    clip.samples = std::move(samples);
    return clip;
}

std::int64_t AudioClip::FrameCount() const {
    // The declared length, known before anything is decoded.
    if (stream) return stream->frames;
    return static_cast<std::int64_t>(samples.size() / AudioChannels);
}

std::span<const float> AudioClip::Samples() const {
    if (!stream) return samples;
    // Decodes all that is left on the calling thread, which can take a while for a long clip.
    stream->DecodeTo(stream->frames);
    return {stream->samples.data(), static_cast<std::size_t>(stream->frames * AudioChannels)};
}

// The caller keeps first + count within FrameCount; the range is not checked here. The pointer
// stays good as long as the clip's data lives, even while later frames are decoded.
const float* AudioClip::Frames(std::int64_t first, std::int64_t count) const {
    if (!stream) return samples.data() + first * AudioChannels;
    stream->DecodeTo(first + count);
    return stream->samples.data() + first * AudioChannels;
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / AudioSampleRate;
}

}  // namespace engine
