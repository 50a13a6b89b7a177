#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SimulatedDevice.h"
#include "engine/audio/HeardClock.h"

namespace engine {
namespace {

constexpr double Rate = 48000;

struct ClockRun {
    double worstAfterSettling = 0;  // seconds, |heard - true| from `settle` on
    double worstAhead = 0;          // seconds the clock was ever ahead of the card
    double worstAheadOfStall = 0;   // the same, from the stall to 100 ms after it
};

// Feeds the script's callbacks to a clock and reads it every millisecond of wall time.
ClockRun PlayScript(const test::DeviceScript& script, double settle) {
    test::SimulatedDevice device(script);
    HeardClock clock(script.periodFrames, static_cast<int>(Rate), 2.0 * script.periodFrames);
    ClockRun run;
    std::size_t next = 0;
    double last = 0;
    const auto& callbacks = device.Callbacks();
    for (double t = 0; t < script.seconds; t += 0.001) {
        while (next < callbacks.size() && callbacks[next].time <= t) {
            clock.Callback(callbacks[next].time, callbacks[next].frames);
            ++next;
        }
        const double heard = std::max(last, clock.HeardFrame(t));  // the frame sampling never goes back
        last = heard;
        const double error = (heard - device.TrueFrame(t)) / Rate;
        run.worstAhead = std::max(run.worstAhead, error);
        if (script.stallAt >= 0 && t >= script.stallAt && t < script.stallAt + script.stallSeconds + 0.1)
            run.worstAheadOfStall = std::max(run.worstAheadOfStall, error);
        if (t >= settle) run.worstAfterSettling = std::max(run.worstAfterSettling, std::abs(error));
    }
    return run;
}

TEST(HeardClock, FollowsTheCardWithinTwoMillisecondsInSteadyState) {
    struct Case {
        const char* name;
        test::DeviceScript script;
    };
    const Case cases[] = {
        {"steady", {}},
        {"jittered", {.jitter = 0.002}},
        {"512 frames", {.periodFrames = 512, .jitter = 0.003}},
        {"4 % fast", {.rate = Rate * 1.04, .jitter = 0.001}},
        {"4 % slow", {.rate = Rate * 0.96, .jitter = 0.001}},
    };
    for (const Case& c : cases) {
        const ClockRun run = PlayScript(c.script, 3);
        EXPECT_LT(run.worstAfterSettling, 0.002) << c.name;
    }
}

TEST(HeardClock, StaysNearTheCardWhenCallbacksComeInBursts) {
    const ClockRun run = PlayScript({.jitter = 0.001, .burst = 4}, 3);
    // Four buffers handed over at once are heard later than the two a card holds: the clock
    // runs up to a period and a half ahead, never backwards, and never more than two.
    EXPECT_LT(run.worstAfterSettling, 2 * 256 / Rate);
}

TEST(HeardClock, HoldsThroughAStallAndRejoinsWithoutOvershoot) {
    for (const double stall : {0.1, 0.4}) {
        // On time, the clock is never ahead of the card at all: it holds at the last frame
        // handed over, then follows the refill buffer by buffer.
        const ClockRun steady = PlayScript({.stallAt = 4, .stallSeconds = stall}, 5);
        EXPECT_LE(steady.worstAhead, 1e-9) << stall << " s";
        // With jitter, through the stall and its rejoin no more than the jitter's own noise
        // (it was a whole buffer, 5.3 ms, through every stall).
        const ClockRun run = PlayScript({.jitter = 0.001, .stallAt = 4, .stallSeconds = stall}, 5);
        EXPECT_LT(run.worstAheadOfStall, 0.0005) << stall << " s";
        EXPECT_LT(run.worstAfterSettling, 0.001) << stall << " s";
    }
}

TEST(HeardClock, HoldsWhileNothingIsHandedOverAndRestartsAfter) {
    HeardClock clock(256, 48000, 512);
    EXPECT_EQ(clock.HeardFrame(0), 0.0);
    const double period = 256 / 48000.0;
    std::int64_t frames = 0;
    double t = 0;
    for (int i = 0; i < 100; ++i, t += period) clock.Callback(t, frames += 256);
    const double before = clock.HeardFrame(t);
    clock.Callback(t, frames);  // paused: the mixer hands over nothing new
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_NEAR(clock.HeardFrame(t + 1), before, 1e-6);
    clock.Callback(t + 1, frames += 256);
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_GE(clock.HeardFrame(t + 1), before);
    EXPECT_LE(clock.HeardFrame(t + 1), before + 256);
}

}  // namespace
}  // namespace engine
