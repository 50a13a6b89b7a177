// The music's stretch for a practice rate: the length follows the rate, the pitch does not,
// and what sounded at t sounds at t / rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/TimeStretch.h"

namespace engine {
namespace {

constexpr double ToneHz = 440;
constexpr double ClickEvery = 0.5;     // seconds between two clicks
constexpr double ClickSeconds = 0.03;  // how long each sounds
constexpr int Clicks = 12;

// A tone on both channels wherever `sounding` holds.
AudioClip Tone(double seconds, auto sounding) {
    std::vector<float> samples;
    const auto frames = static_cast<int>(seconds * AudioSampleRate);
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / AudioSampleRate;
        const auto s =
            sounding(t) ? static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * ToneHz * t)) : 0.0f;
        samples.insert(samples.end(), {s, s});
    }
    return AudioClip::FromSamples(std::move(samples));
}

float Left(const AudioClip& clip, std::int64_t frame) {
    return clip.Samples()[static_cast<std::size_t>(frame * AudioChannels)];
}

// Seconds at which each click starts sounding: a loud frame after a quiet stretch.
std::vector<double> Onsets(const AudioClip& clip) {
    std::vector<double> onsets;
    double lastLoud = -1;
    for (std::int64_t f = 0; f < clip.FrameCount(); ++f) {
        if (std::abs(Left(clip, f)) < 0.05f) continue;
        const double t = static_cast<double>(f) / AudioSampleRate;
        if (t - lastLoud > ClickEvery / 2) onsets.push_back(t);
        lastLoud = t;
    }
    return onsets;
}

// The left channel's frequency between two moments, from its rising zero crossings.
double FrequencyBetween(const AudioClip& clip, double from, double to) {
    const auto begin = static_cast<std::int64_t>(from * AudioSampleRate);
    const auto end = static_cast<std::int64_t>(to * AudioSampleRate);
    std::vector<double> crossings;
    for (std::int64_t f = begin + 1; f < end; ++f) {
        const float before = Left(clip, f - 1);
        const float now = Left(clip, f);
        if (before < 0 && now >= 0) crossings.push_back(static_cast<double>(f - 1) + before / (before - now));
    }
    if (crossings.size() < 2) return 0;
    return static_cast<double>(crossings.size() - 1) * AudioSampleRate /
           (crossings.back() - crossings.front());
}

TEST(TimeStretch, TheLengthFollowsTheRateAndThePitchStays) {
    const AudioClip clip = Tone(3, [](double) { return true; });
    for (double rate : {0.75, 1.5}) {
        SCOPED_TRACE(rate);
        const AudioClip stretched = TimeStretched(clip, rate);
        ASSERT_TRUE(stretched.IsValid());
        EXPECT_EQ(stretched.FrameCount(), std::llround(static_cast<double>(clip.FrameCount()) / rate));
        const double middle = stretched.Length() / 2;
        EXPECT_NEAR(FrequencyBetween(stretched, middle - 0.5, middle + 0.5), ToneHz, ToneHz * 0.005);
    }
}

// The notes follow the play clock at the rate: every click of the music must come at its own
// time over the rate, to within what a player does not hear as off the beat.
TEST(TimeStretch, EverySoundComesAtItsTimeOverTheRate) {
    const AudioClip clicks = Tone(ClickEvery * (Clicks + 1), [](double t) {
        return t >= ClickEvery && std::fmod(t, ClickEvery) < ClickSeconds;
    });
    for (double rate : {0.75, 0.85, 1.25, 1.5}) {
        SCOPED_TRACE(rate);
        const std::vector<double> onsets = Onsets(TimeStretched(clicks, rate));
        ASSERT_EQ(onsets.size(), static_cast<std::size_t>(Clicks));
        double mean = 0;
        for (int i = 0; i < Clicks; ++i) {
            const double error = onsets[static_cast<std::size_t>(i)] - ClickEvery * (i + 1) / rate;
            EXPECT_LT(std::abs(error), 0.008) << "click " << i + 1;
            mean += error / Clicks;
        }
        EXPECT_LT(std::abs(mean), 0.003);
    }
}

TEST(TimeStretch, AnEmptyClipStaysEmpty) {
    EXPECT_FALSE(TimeStretched(AudioClip(), 0.75).IsValid());
}

}  // namespace
}  // namespace engine
