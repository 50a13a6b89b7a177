#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Loudness.h"

namespace engine {
namespace {

// A 1 kHz tone of this amplitude on both channels at 48 kHz.
std::vector<float> Tone(double seconds, float amplitude) {
    std::vector<float> samples;
    for (int f = 0; f < static_cast<int>(seconds * AudioSampleRate); ++f) {
        const auto s =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * f / AudioSampleRate));
        samples.insert(samples.end(), {s, s});
    }
    return samples;
}

// A full-scale 1 kHz tone on both channels measures about 0 LUFS (EBU R128's reference);
// every halving of the amplitude is 6 dB less.
TEST(Loudness, MeasuresEbuR128LoudnessAndThePeak) {
    struct Case {
        double seconds;
        float amplitude;
        std::optional<double> lufs;
    };
    for (const Case c : {Case{3, 1.0f, 0.0}, Case{3, 0.5f, -6.02}, Case{3, 0.05f, -26.02}, Case{3, 0.0f, {}},
                         Case{0.2, 0.5f, {}}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.amplitude));
        const std::optional<Loudness> measured = MeasureLoudness(Tone(c.seconds, c.amplitude));
        ASSERT_EQ(measured.has_value(), c.lufs.has_value())
            << "silence and a blip too short to gate measure nothing";
        if (!measured) continue;
        EXPECT_NEAR(measured->lufs, *c.lufs, 0.2);
        EXPECT_NEAR(measured->peak, c.amplitude, 1e-3);
    }
}

TEST(Loudness, TheGainBringsALevelWithoutLiftingThePeakPastFullScale) {
    struct Case {
        Loudness measured;
        double gain;
    };
    for (const Case c : {Case{{-6, 0.5}, 0.5623},     // louder than the level: lowered
                         Case{{-26, 0.05}, 5.623},    // quieter, with room below full scale: lifted
                         Case{{-20, 0.9}, 1.1111},    // quieter, but lifted only to full scale
                         Case{{-11, 1.2}, 1.0},       // at the level already, though it clips
                         Case{{-3, 1.4}, 0.3981}}) {  // a clipping loud one is lowered all the same
        SCOPED_TRACE(std::to_string(c.measured.lufs) + " LUFS, peak " + std::to_string(c.measured.peak));
        EXPECT_NEAR(GainTo(c.measured, -11), c.gain, 1e-3);
    }
}

}  // namespace
}  // namespace engine
