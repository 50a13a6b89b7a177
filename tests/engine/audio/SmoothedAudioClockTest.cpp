#include <gtest/gtest.h>

#include <cmath>

#include "ManualAudioClock.h"
#include "engine/audio/SmoothedAudioClock.h"

namespace engine {
namespace {

// A device that hands out `burst` buffers of 512 frames at a time, whenever the sound card
// has played through the previous burst: the raw clock for true time t.
double RawClock(double t, int burst) {
    const double burstSeconds = 512.0 * burst / 48000.0;
    return std::floor(t / burstSeconds) * burstSeconds;
}

struct ClockRun {
    double maxError = 0;  // largest distance to the true time after the first half second
    bool monotonic = true;
    double minStep = 1e9;
    double maxStep = 0;
};

// Plays `frames` frames whose deltas cycle through `dts` against a device with the given burst.
ClockRun Play(int frames, std::initializer_list<double> dts, int burst) {
    test::ManualAudioClock source;
    SmoothedAudioClock clock(source);
    ClockRun run;
    double t = 0;
    for (int i = 0; i < frames; ++i) {
        const double dt = *(dts.begin() + i % dts.size());
        t += dt;
        source.time = RawClock(t, burst);
        const double before = clock.Time();
        clock.Update(dt);
        run.monotonic = run.monotonic && clock.Time() >= before;
        if (t > 0.5) {
            run.maxError = std::max(run.maxError, std::abs(clock.Time() - t));
            run.minStep = std::min(run.minStep, (clock.Time() - before) / dt);
            run.maxStep = std::max(run.maxStep, (clock.Time() - before) / dt);
        }
    }
    return run;
}

TEST(SmoothedAudioClock, RisesSteadilyBetweenRegularCallbacks) {
    const ClockRun run = Play(600, {1.0 / 60}, 1);
    EXPECT_TRUE(run.monotonic);
    EXPECT_LT(run.maxError, 0.015);
    // Every frame moves it by close to the frame's delta, though the source moves in steps.
    EXPECT_GT(run.minStep, 0.7);
    EXPECT_LT(run.maxStep, 1.3);
}

TEST(SmoothedAudioClock, NeverRunsBackwardsWhenCallbacksComeInBursts) {
    for (int burst : {2, 4, 8}) {
        const ClockRun run = Play(2000, {1.0 / 144, 1.0 / 30, 1.0 / 60, 0.003}, burst);
        EXPECT_TRUE(run.monotonic) << "burst " << burst;
        EXPECT_LT(run.maxError, 512.0 * burst / 48000.0 + 0.02) << "burst " << burst;
    }
}

TEST(SmoothedAudioClock, SnapsForwardOnALargeGapOnly) {
    test::ManualAudioClock source;
    SmoothedAudioClock clock(source);
    for (int i = 1; i <= 30; ++i) {
        source.time = i * 0.01;
        clock.Update(0.01);
    }
    const double settled = clock.Time();

    source.time += 0.01 + SmoothedAudioClock::SnapGap * 0.5;  // a small gap: leaned towards
    clock.Update(0.01);
    EXPECT_GT(clock.Time(), settled + 0.01);
    EXPECT_LT(clock.Time(), source.time);

    source.time += 1.0;  // a large gap: taken at once
    clock.Update(0.01);
    EXPECT_EQ(clock.Time(), source.time);
}

TEST(SmoothedAudioClock, FrozenWhileTheSourceIsHeld) {
    test::ManualAudioClock source;
    SmoothedAudioClock clock(source);
    for (int i = 1; i <= 30; ++i) {
        source.time = i * 0.01;
        clock.Update(0.01);
    }
    const double frozen = clock.Time();
    source.running = false;
    for (int i = 0; i < 100; ++i) {
        clock.Update(0.01);
        ASSERT_EQ(clock.Time(), frozen);
    }
    EXPECT_FALSE(clock.IsRunning());

    // The source moves on after the pause; the clock follows from where it stood.
    source.running = true;
    double before = frozen;
    for (int i = 1; i <= 30; ++i) {
        source.time = 0.3 + i * 0.01;
        clock.Update(0.01);
        ASSERT_GE(clock.Time(), before);
        before = clock.Time();
    }
    EXPECT_NEAR(clock.Time(), source.time, 0.01);
}

TEST(SmoothedAudioClock, HoldsBeforeTheFirstCallbackAndWhenTheSourceStalls) {
    test::ManualAudioClock source;
    SmoothedAudioClock clock(source);
    for (int i = 0; i < 10; ++i) clock.Update(0.016);
    EXPECT_EQ(clock.Time(), 0.0);

    source.time = 1.0;
    clock.Update(0.016);
    for (int i = 0; i < 100; ++i) clock.Update(0.016);  // the device stops calling back
    EXPECT_LE(clock.Time(), 1.0 + SmoothedAudioClock::MaxExtrapolation + 0.016);
    EXPECT_GT(clock.Time(), 1.0);
}

TEST(SmoothedAudioClock, NeverFollowsTheSourceBackwards) {
    test::ManualAudioClock source;
    SmoothedAudioClock clock(source);
    source.time = 2.0;
    clock.Update(0.016);
    const double reached = clock.Time();
    source.time = 1.0;
    for (int i = 0; i < 10; ++i) {
        clock.Update(0.016);
        ASSERT_GE(clock.Time(), reached);
    }
}

}  // namespace
}  // namespace engine
