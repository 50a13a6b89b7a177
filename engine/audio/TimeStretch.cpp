#include "engine/audio/TimeStretch.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

namespace {

constexpr unsigned Block = 8192;  // frames handed to and taken from the stretcher at a time
// Short pieces keep each sound near its time: the stretch copies the clip in pieces of this
// length, and a sound inside one moves by its place in it times (1 - 1 / rate).
constexpr int SequenceMs = 40;
constexpr int SeekWindowMs = 15;
constexpr int OverlapMs = 8;
// On average sounds so come this many seconds times (1 - 1 / rate) late (measured on clicks
// every half second over 0.75 to 1.5; within 2 ms after the correction, each within 6 ms).
constexpr double MeanLateSeconds = 0.022;

}  // namespace

AudioClip TimeStretched(const AudioClip& clip, double rate) {
    const std::span<const float> in = clip.Samples();
    if (in.empty()) return {};
    const auto frames = static_cast<std::int64_t>(in.size() / AudioChannels);
    const auto wanted = static_cast<std::int64_t>(std::llround(static_cast<double>(frames) / rate));
    soundtouch::SoundTouch stretch;
    stretch.setSampleRate(AudioSampleRate);
    stretch.setChannels(AudioChannels);
    stretch.setTempo(rate);
    stretch.setSetting(SETTING_SEQUENCE_MS, SequenceMs);
    stretch.setSetting(SETTING_SEEKWINDOW_MS, SeekWindowMs);
    stretch.setSetting(SETTING_OVERLAP_MS, OverlapMs);
    // Late sounds: that much is dropped from the start; early ones: silence goes before.
    const auto late =
        static_cast<std::int64_t>(std::llround(MeanLateSeconds * (1 - 1 / rate) * AudioSampleRate));
    std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(0, -late)) * AudioChannels, 0.0f);
    out.reserve(static_cast<std::size_t>(wanted + std::abs(late) + Block) * AudioChannels);
    std::vector<float> block(std::size_t{Block} * AudioChannels);
    const auto drain = [&] {
        for (unsigned got = 0; (got = stretch.receiveSamples(block.data(), Block)) > 0;)
            out.insert(out.end(), block.begin(), block.begin() + std::int64_t{got} * AudioChannels);
    };
    for (std::int64_t at = 0; at < frames; at += Block) {
        const auto count = static_cast<unsigned>(std::min<std::int64_t>(Block, frames - at));
        stretch.putSamples(in.data() + at * AudioChannels, count);
        drain();
    }
    stretch.flush();
    drain();
    const auto dropped = static_cast<std::size_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(0, late), static_cast<std::int64_t>(out.size() / AudioChannels)));
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(dropped * AudioChannels));
    // The flush pads with silence: the length is the rate's.
    out.resize(static_cast<std::size_t>(wanted) * AudioChannels, 0.0f);
    return AudioClip::FromSamples(std::move(out));
}

}  // namespace engine
