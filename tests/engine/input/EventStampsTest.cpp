// The moments of input events on the frame clock: SDL's millisecond ticks with signed
// differences, and the X server's stamps through the tracked offset.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/input/EventStamps.h"

namespace engine {
namespace {

constexpr double Ms = 0.001;

TEST(EventStamps, TickStampsLieBackFromTheFrameNeverAfterIt) {
    struct Case {
        const char* name;
        std::uint32_t ticksNow;
        std::uint32_t stamp;
        double secondsAgo;
    };
    const Case cases[] = {
        {"read before the frame", 1000, 990, 10 * Ms},
        {"stamped as the frame sampled", 1000, 1000, 0},
        // SDL read the event after the frame took its tick: once computed unsigned, this wrapped
        // into the far past and the press was pushed back to the previous frame.
        {"stamp after now", 1000, 1003, 0},
        {"stamp from before the tick counter wrapped", 5, 0xFFFFFFF6u, 15 * Ms},
        {"stamp after now across the wrap", 0xFFFFFFFEu, 3, 0},
        {"stamp from a slow frame", 5000, 4880, 120 * Ms},
    };
    for (const Case& c : cases) {
        EventStamps stamps;
        stamps.BeginFrame(50.0, 7.0, c.ticksNow);
        EXPECT_NEAR(stamps.FromTicks(c.stamp), 50.0 - c.secondsAgo, 1e-9) << c.name;
    }
}

TEST(EventStamps, SteadyMomentsMapByTheirDistanceFromTheFrame) {
    EventStamps stamps;
    stamps.BeginFrame(50.0, 7.0, 0);
    EXPECT_NEAR(stamps.FromSteady(6.9874), 50.0 - 0.0126, 1e-9);
    EXPECT_DOUBLE_EQ(stamps.FromSteady(7.002), 50.0) << "after the frame's sample: now";
}

TEST(EventStamps, ServerStampsFollowTheEarliestReadOfAnyStamp) {
    EventStamps stamps;
    EXPECT_FALSE(stamps.ServerToSteady(100).has_value());
    // The server's clock runs 400 s behind the steady one; events are read 0.1 to 16 ms late.
    const double offset = 400;
    const double reads[][2] = {{1000.0, 16 * Ms}, {1000.2, 9 * Ms}, {1000.4, 0.1 * Ms}, {1000.6, 12 * Ms}};
    for (const auto& [server, late] : reads)
        stamps.ObserveServer(static_cast<std::uint32_t>(server * 1000), server + offset + late);
    // A stamp maps to the middle of its millisecond from the earliest read, however late the
    // latest one was.
    const auto steady = stamps.ServerToSteady(1000800);
    ASSERT_TRUE(steady.has_value());
    EXPECT_NEAR(*steady, 1000.8 + offset + 0.5 * Ms, 0.15 * Ms);
}

TEST(EventStamps, ServerStampsCountOnAcrossTheirWrap) {
    EventStamps stamps;
    const std::uint32_t before = 0xFFFFFF00u;  // 256 ms before the server's counter wraps
    stamps.ObserveServer(before, 10.0);
    stamps.ObserveServer(before + 500, 10.5);  // past the wrap
    const auto steady = stamps.ServerToSteady(before + 490);
    ASSERT_TRUE(steady.has_value());
    EXPECT_NEAR(*steady, 10.49 + 0.5 * Ms, 1e-6);
}

TEST(EventStamps, TheOffsetCreepsForDriftAndRestartsAfterAJump) {
    EventStamps stamps;
    stamps.ObserveServer(0, 100.0);
    // A minute on, a read late by 10 ms: the offset has crept by no more than the drift
    // allowed, so the first read still bounds it.
    stamps.ObserveServer(60000, 160.010);
    EXPECT_NEAR(*stamps.ServerToSteady(60000), 160 + 0.5 * Ms + 60 * EventStamps::CreepPerSecond, 1e-5);
    // The server's clock jumped back by ten seconds: the next read starts the offset afresh.
    stamps.ObserveServer(51000, 161.0);
    EXPECT_NEAR(*stamps.ServerToSteady(51000), 161 + 0.5 * Ms, 1e-9);
}

}  // namespace
}  // namespace engine
