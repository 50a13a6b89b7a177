#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

TEST(FramePacer, FramesAreDueOnePeriodApartWithoutDrift) {
    FramePacer pacer;
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.0, 50), 0.02, 1e-9);
    // The frame took 5 ms: the rest of the period is waited.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.025, 50), 0.015, 1e-9);
    // This frame began late and ended at 10.05: the next is still due at 10.06.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.05, 50), 0.01, 1e-9);
    // Late within a period: no wait, and the schedule holds (due at 10.08 has passed).
    EXPECT_EQ(pacer.WaitBeforeNextFrame(10.085, 50), 0);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.09, 50), 0.01, 1e-9);
}

TEST(FramePacer, AStallStartsAfreshAndTheTargetCanChange) {
    FramePacer pacer;
    pacer.WaitBeforeNextFrame(0, 60);
    // Half a second lost (a dragged window): one period from now, not a burst of frames.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.5, 60), 1.0 / 60, 1e-9);
    EXPECT_EQ(pacer.WaitBeforeNextFrame(0.51, 0), 0);  // no cap
    EXPECT_EQ(pacer.WaitBeforeNextFrame(0.52, -1), 0);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.53, 30), 1.0 / 30, 1e-9);
}

}  // namespace
