/*
 * Feeds source bytes through an SDL audio stream and gathers the converted floats in one growing
 * buffer. The constructor checks the layout and sets a byte limit; Put is then called for
 * successive pieces, and Finish once at the end to push out the resampler's tail and trim the
 * result to the source's duration. A null stream marks a refused converter, and both Put and
 * Finish fail on it.
 */
#include "engine/audio/PcmConverter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Source frames of silence fed behind the end: SDL's resampler keeps back a tail that its
// flush does not hand out, and the silence pushes it through.
constexpr int TailFrames = 4096;

}  // namespace

PcmConverter::PcmConverter(std::uint16_t sdlFormat, int channels, int sampleRate, std::int64_t declaredFrames,
                           std::string name)
    : sourceFormat(sdlFormat), sourceChannels(channels), sourceRate(sampleRate), name(std::move(name)) {
    // A rate of 1 Hz would turn the silence fed behind the end into an hour of output.
    if (sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        // The parameter has been moved from by now, so the message reads the member. Returning
        // here leaves stream null.
        LogError("audio: " + this->name + " has a sample rate of " + std::to_string(sampleRate) +
                 " Hz, outside 8 to 192 kHz");
        return;
    }
    if (channels < 1 || channels > MaxChannels) {
        LogError("audio: " + this->name + " has " + std::to_string(channels) +
                 " channels; only mono and stereo are played");
        return;
    }
    // One second declared at 44100 Hz allows 44100 + 8192 = 52292 frames, or 209168 bytes of
    // 16-bit stereo. A negative length counts as zero and leaves the margin alone.
    const std::int64_t frames =
        std::min(std::max<std::int64_t>(declaredFrames, 0), MaxSeconds * sampleRate) + LengthMarginFrames;
    maxSourceBytes = static_cast<std::size_t>(frames) * (SDL_AUDIO_BITSIZE(sdlFormat) / 8) *
                     static_cast<std::size_t>(channels);
    stream = SDL_NewAudioStream(sdlFormat, static_cast<Uint8>(channels), sampleRate, AUDIO_F32SYS,
                                AudioChannels, AudioSampleRate);
    if (stream == nullptr) {
        LogError("audio: cannot convert " + this->name + ", " + std::to_string(channels) + " channels at " +
                 std::to_string(sampleRate) + " Hz: " + SDL_GetError());
    }
}

PcmConverter::~PcmConverter() {
    if (stream != nullptr) SDL_FreeAudioStream(stream);
}

bool PcmConverter::Put(const void* data, std::size_t bytes) {
    if (stream == nullptr) return false;
    // Checked before SDL sees the data, so a file that understates its length cannot grow the
    // output without limit.
    if (sourceBytes + bytes > maxSourceBytes) {
        LogError("audio: " + name + " decodes to more than the length it declares");
        return false;
    }
    if (SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) != 0) {
        LogError(std::string("audio: conversion failed: ") + SDL_GetError());
        return false;
    }
    sourceBytes += bytes;
    return Drain();
}

std::optional<std::vector<float>> PcmConverter::Finish() {
    if (stream == nullptr) return std::nullopt;
    const std::size_t frameBytes =
        SDL_AUDIO_BITSIZE(sourceFormat) / 8 * static_cast<std::size_t>(sourceChannels);
    // Silence in an unsigned format lies at mid-scale, 0x80 for 8-bit samples; zeros there would
    // be a full negative swing.
    const std::vector<Uint8> silence(TailFrames * frameBytes, SDL_AUDIO_ISSIGNED(sourceFormat) ? 0 : 0x80);
    if (SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) != 0 ||
        SDL_AudioStreamFlush(stream) != 0 || !Drain()) {
        LogError(std::string("audio: conversion failed: ") + SDL_GetError());
        return std::nullopt;
    }
    // The silence went straight to SDL and is not in sourceBytes, so this counts the real source:
    // 44100 frames at 44.1 kHz give 48000, and whatever the padding added beyond that is cut.
    const double sourceFrames = static_cast<double>(sourceBytes / frameBytes);
    const auto frames = static_cast<std::size_t>(std::llround(sourceFrames * AudioSampleRate / sourceRate));
    output.resize(std::min(output.size(), frames * AudioChannels));
    // As a member, output would be copied without the move. The converter is spent afterwards.
    return std::move(output);
}

// Takes converted samples out as they appear, so the stream never holds a whole song.
bool PcmConverter::Drain() {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) return true;
    const std::size_t old = output.size();
    // SDL counts in bytes and the vector in floats. It grows by what is available first, then
    // shrinks to what was actually delivered.
    output.resize(old + static_cast<std::size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, output.data() + old, available);
    if (got < 0) return false;
    output.resize(old + static_cast<std::size_t>(got) / sizeof(float));
    return true;
}

}  // namespace engine
