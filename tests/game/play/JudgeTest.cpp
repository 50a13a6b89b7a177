/*
 * Checks the time windows that decide how an input is graded, at their exact edges. Judge takes
 * seconds, negative when the input is early. The edges used, such as 0.0625 and 0.109375, are
 * exact in binary, so the comparisons on them don't depend on rounding.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/play/Judge.h"

namespace {

using play::Grade;
using play::Judge;

TEST(Judge, APressIsGradedByItsOffsetWithTheWindowsEdges) {
    struct Case {
        double lateMs;
        std::optional<Grade> grade;
    };
    // The perfect window includes its bound of 62.5 ms, the cool window excludes its own of
    // 109.375 ms. Outside both there is no grade at all, which is different from a miss.
    const Case cases[] = {
        {0, Grade::Perfect},      {62.5, Grade::Perfect}, {-62.5, Grade::Perfect}, {62.51, Grade::Cool},
        {-62.51, Grade::Cool},    {109.37, Grade::Cool},  {-109.37, Grade::Cool},  {109.375, std::nullopt},
        {-109.375, std::nullopt}, {-500, std::nullopt},   {500, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Judge::Press(c.lateMs / 1000), c.grade) << c.lateMs << " ms";
}

TEST(Judge, AFlickIsPerfectAnywhereItMeetsTheNote) {
    // A flick has the same reach as a press but no cool grade: 100 ms late is still perfect.
    const std::pair<double, bool> cases[] = {
        {0, true}, {100, true}, {-109.37, true}, {109.375, false}, {-120, false}};
    for (const auto& [lateMs, hits] : cases) {
        EXPECT_EQ(Judge::Flick(lateMs / 1000), hits ? std::optional(Grade::Perfect) : std::nullopt) << lateMs;
    }
}

TEST(Judge, PassingHoldingAndTheBodysJudgementHaveTheirEdges) {
    EXPECT_FALSE(Judge::Passed(0.109374));
    // A note counts as passed at the very moment a press stops reaching it, so no instant is left
    // where it is neither in reach nor gone.
    EXPECT_TRUE(Judge::Passed(0.109375));
    EXPECT_TRUE(Judge::HeldThrough(-0.0625)) << "a perfect window before the end, bound included";
    EXPECT_FALSE(Judge::HeldThrough(-0.0626));
    EXPECT_TRUE(Judge::HeldThrough(1));
    EXPECT_FALSE(Judge::BodyJudged(0.078));
    EXPECT_TRUE(Judge::BodyJudged(0.078125));
}

TEST(Judge, TheErrorIsTheInputsMomentMinusTheNotesInMilliseconds) {
    EXPECT_FLOAT_EQ(Judge::ErrorMs(3.03 - 3.0), 30.0f);
    EXPECT_FLOAT_EQ(Judge::ErrorMs(2.95 - 3.0), -50.0f);
}

}  // namespace
