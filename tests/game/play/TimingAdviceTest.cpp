/*
 * Checks the path from raw taps to a suggested timing change. Metronome turns a tap time in
 * seconds into an error in milliseconds against the nearest beat, HitErrorStats sums up a list of
 * such errors, and TimingAdvice turns the summary into a whole number of milliseconds or into
 * nothing when the data is too thin or too scattered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "game/play/Metronome.h"
#include "game/play/TimingAdvice.h"

namespace {

using play::HitErrorStats;
using play::Metronome;
using play::TimingAdvice;

// Taps on every beat of a metronome starting at 1 s, each `late(n)` seconds after beat n,
// as their errors against the nearest beat.
template <typename Late>
std::vector<float> TapErrors(int taps, Late late) {
    const Metronome beat(1);
    std::vector<float> errors;
    for (int n = 0; n < taps; ++n) {
        std::optional<float> error = beat.ErrorMs(beat.Beat(n) + late(n));
        EXPECT_TRUE(error) << n;
        // The failure is already recorded above; this check only avoids reading an empty optional.
        if (error) errors.push_back(*error);
    }
    return errors;
}

TEST(Metronome, ATapCountsAgainstItsNearestBeat) {
    // Beats fall every half second from 2 s, so a tap at 3.26 is 260 ms after beat 2 but 240 ms
    // before beat 3, and counts as -240.
    const Metronome beat(2);
    EXPECT_EQ(beat.Beat(3), 3.5);
    const std::pair<double, std::optional<float>> taps[] = {
        {1.4, std::nullopt},                                        // more than half a beat before the first
        {1.8, -200.0f},      {2.04, 40.0f},  {3.26, 260.0f - 500},  // nearer beat 3 than beat 2
        {3.24, 240.0f},      {9.99, -10.0f},
    };
    for (const auto& [tap, error] : taps) {
        const std::optional<float> got = beat.ErrorMs(tap);
        ASSERT_EQ(got.has_value(), error.has_value()) << tap;
        if (error) {
            EXPECT_NEAR(*got, *error, 1e-3) << tap;
        }
    }
    EXPECT_EQ(beat.NextBeat(0), 0);
    EXPECT_EQ(beat.NextBeat(2.2), 1);
    // A beat exactly at the given time is still the next one.
    EXPECT_EQ(beat.NextBeat(2.5), 1);
}

TEST(TimingAdvice, EvenTapsFortyMillisecondsLateAskForPlusForty) {
    const std::vector<float> taps = TapErrors(24, [](int) { return 0.040; });
    const std::optional<int> timing = TimingAdvice::FromTaps(HitErrorStats::Of(taps));
    ASSERT_TRUE(timing);
    EXPECT_NEAR(*timing, 40, 1);
    // Early taps ask for the other sign; a small wobble around the median does not matter.
    const std::vector<float> early = TapErrors(30, [](int n) { return -0.025 + (n % 3 - 1) * 0.004; });
    EXPECT_EQ(TimingAdvice::FromTaps(HitErrorStats::Of(early)), -25);
}

TEST(TimingAdvice, TapsTooFewOrSpreadTooWideGiveNothing) {
    // One tap fewer than the 24 that were enough above.
    EXPECT_FALSE(TimingAdvice::FromTaps(HitErrorStats::Of(TapErrors(23, [](int) { return 0.040; }))));
    std::mt19937 draw(7);
    std::uniform_real_distribution<double> spread(-0.090, 0.090);
    const std::vector<float> uneven = TapErrors(40, [&](int) { return 0.040 + spread(draw); });
    const HitErrorStats stats = HitErrorStats::Of(uneven);
    // Makes sure that the spread, and not the number of taps, is what causes the refusal.
    ASSERT_GT(stats.stdDevMs, 30);
    EXPECT_FALSE(TimingAdvice::FromTaps(stats));
}

TEST(TimingAdvice, APlaysAdviceIsItsMedianDampedWhenTheSpreadIsWide) {
    struct Case {
        const char* what;
        std::vector<float> errors;
        std::optional<int> change;
    };
    std::vector<float> wide;  // median +40, spread 60: half the way
    // Thirty errors at 100 and thirty at -20, with the single 40 added below, put the median at 40
    // with nearly every error 60 away from it. The advice is then 20 instead of 40.
    for (int i = 0; i < 60; ++i) wide.push_back(i % 2 ? -20.0f : 100.0f);
    wide.push_back(40);
    const Case cases[] = {
        {"every press 25 ms early", std::vector<float>(50, -25), -25},
        {"49 presses are too few", std::vector<float>(49, -25), std::nullopt},
        {"late presses", std::vector<float>(80, 12.4f), 12},
        {"too small to matter", std::vector<float>(80, 2.4f), std::nullopt},
        {"a wide spread", wide, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimingAdvice::FromPlay(HitErrorStats::Of(c.errors)), c.change) << c.what;
}

TEST(TimingAdvice, ATimingStaysWithinItsRange) {
    EXPECT_EQ(TimingAdvice::Clamped(1200), 1000);
    EXPECT_EQ(TimingAdvice::Clamped(-1001), -1000);
    EXPECT_EQ(TimingAdvice::Clamped(-40), -40);
}

}  // namespace
