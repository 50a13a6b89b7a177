/*
 * Checks the summary figures and the histogram made from a play's hit errors, in milliseconds with
 * early hits negative. The summary is tested against values worked out by hand and against the
 * record that Scoreboard makes of the same errors, so the two can't drift apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/HitErrorStats.h"
#include "game/play/Scoreboard.h"

namespace {

using play::HitErrorStats;

TEST(HitErrorStats, TheFiguresOfASetOfErrors) {
    struct Case {
        const char* what;
        std::vector<float> errors;
        double mean, median, stdDev;
        int early, late;
    };
    // The deviation divides by the count, not by the count less one. For {30, -10, 5} the mean is
    // 8.333, the squared distances add up to 816.67, and the root of 816.67 / 3 is 16.499. An
    // empty set gives zeros instead of dividing by zero.
    const Case cases[] = {
        {"none", {}, 0, 0, 0, 0, 0},
        {"one late", {12}, 12, 12, 0, 0, 1},
        {"odd count: the middle one", {30, -10, 5}, 25 / 3.0, 5, 16.49916, 1, 2},
        {"even count: the middle two's mean", {-20, 10, 0, 40}, 7.5, 5, 21.65064, 1, 2},
        {"an exact zero is neither early nor late", {0, 0, -1}, -1 / 3.0, 0, 0.471405, 1, 0},
    };
    for (const Case& c : cases) {
        const HitErrorStats stats = HitErrorStats::Of(c.errors);
        EXPECT_EQ(stats.count, static_cast<int>(c.errors.size())) << c.what;
        EXPECT_NEAR(stats.meanMs, c.mean, 1e-4) << c.what;
        EXPECT_NEAR(stats.medianMs, c.median, 1e-4) << c.what;
        EXPECT_NEAR(stats.stdDevMs, c.stdDev, 1e-4) << c.what;
        EXPECT_EQ(stats.early, c.early) << c.what;
        EXPECT_EQ(stats.late, c.late) << c.what;
    }
}

TEST(HitErrorStats, AgreesWithThePlaysRecord) {
    play::Scoreboard board;
    const float errors[] = {-31.5f, 4.25f, 60, -2, 17.125f};
    for (float error : errors) board.Hit(play::Grade::Perfect, error);
    const play::PlayRecord record = board.Record(true);
    const HitErrorStats stats = HitErrorStats::Of(board.HitErrors());
    // Compared without a tolerance, so a change to the arithmetic on one side that moves even the
    // last bit fails here.
    EXPECT_EQ(stats.meanMs, record.errorMeanMs);
    EXPECT_EQ(stats.stdDevMs, record.errorStdDevMs);
}

TEST(HitErrorStats, TheHistogramBinsAndClampsAtItsEdges) {
    // Bins of 20 ms from -60 to +60: [-60,-40) [-40,-20) [-20,0) [0,20) [20,40) [40,60].
    const std::vector<float> errors{-200, -60, -41, -40, -0.5f, 0, 19.9f, 20, 59, 60, 300};
    // Errors beyond the range go to the outer bins instead of being dropped: -200 joins -60 and
    // -41, and 300 joins 59 and 60. The bins therefore add up to the 11 errors given.
    EXPECT_EQ(play::HitErrorHistogram(errors, 20, 60), (std::vector<int>{3, 1, 1, 2, 1, 3}));
    // A bin width of 0 gives no bins at all, while an empty set of errors still gets its full row
    // of zeros: 200 ms in steps of 25 make 8.
    EXPECT_TRUE(play::HitErrorHistogram(errors, 0, 60).empty());
    EXPECT_EQ(play::HitErrorHistogram({}, 25, 100), std::vector<int>(8, 0));
}

}  // namespace
