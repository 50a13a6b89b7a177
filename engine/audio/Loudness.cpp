/*
 * Runs a clip through libebur128 for its integrated loudness and highest sample peak, and turns
 * that measurement into a playback gain.
 */
#include "engine/audio/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioFormat.h"

namespace engine {

std::optional<Loudness> MeasureLoudness(std::span<const float> samples) {
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(AudioChannels, AudioSampleRate, EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK),
        [](ebur128_state* open) { ebur128_destroy(&open); });
    if (!state) return std::nullopt;
    const std::size_t frames = samples.size() / AudioChannels;
    if (ebur128_add_frames_float(state.get(), samples.data(), frames) != EBUR128_SUCCESS) return std::nullopt;
    Loudness measured;
    // Silence can succeed here with minus infinity, which no gain could be worked out from.
    if (ebur128_loudness_global(state.get(), &measured.lufs) != EBUR128_SUCCESS ||
        !std::isfinite(measured.lufs))
        return std::nullopt;
    for (unsigned channel = 0; channel < AudioChannels; ++channel) {
        double peak = 0;
        if (ebur128_sample_peak(state.get(), channel, &peak) == EBUR128_SUCCESS)
            measured.peak = std::max(measured.peak, peak);
    }
    return measured;
}

float GainTo(const Loudness& measured, double targetLufs) {
    double gain = std::pow(10.0, (targetLufs - measured.lufs) / 20);
    // The ceiling is 1 / peak but not less than 1, so the peak limits a boost and leaves a cut
    // alone. Going from -20 to -14 LUFS asks for about 2.0; a peak of 0.8 lowers that to 1.25.
    if (measured.peak > 0) gain = std::min(gain, std::max(1.0, 1 / measured.peak));
    return static_cast<float>(gain);
}

}  // namespace engine
