// The result screen's timing: the layer of the play's presses behind "btn_timing", and the
// offer of a timing change when the play's presses were off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultSceneFixture.h"
#include "game/play/HitErrorStats.h"
#include "game/play/PlayTiming.h"
#include "game/results/TimingOffer.h"

namespace {

using play::Grade;

// Fills in the record of the last play, then opens the scene on it and reads the timing offer and
// the timing layer. LastPlay() must run before Open(), and the offer, the plots and the figures
// are all checked against that one record.
class ResultTimingTest : public ResultSceneFixture {
protected:
    // A play judged with `offsetMs` whose presses all had `errorMs`, plus `misses` misses.
    static void LastPlay(int presses, float errorMs, int misses = 0, int offsetMs = 0) {
        play::PlayTiming& timing = PlayerLocalData::LastPlayTiming();
        timing.timingOffsetMs = offsetMs;
        // The record belongs to PlayerLocalData and a test may fill it more than once, so old
        // judgements must go first.
        timing.judgements.clear();
        // Negative errors are early presses. An error of -25 is graded Perfect and one of 80 Cool,
        // as the limit here is 62.5.
        for (int i = 0; i < presses; ++i)
            timing.judgements.push_back(
                {1000.0 + 300 * i, errorMs, std::abs(errorMs) <= 62.5f ? Grade::Perfect : Grade::Cool});
        // Misses carry an error of 0, which must not enter the figures. They start at 500, so none
        // shares a time with a press.
        for (int i = 0; i < misses; ++i) timing.judgements.push_back({500.0 + 300 * i, 0, Grade::Miss});
    }
    int Count(const std::string& path, const std::string& name) {
        engine::GameObject* parent = Find(path);
        // -1 tells a missing panel from an empty one. Only direct children are counted.
        if (!parent) return -1;
        int count = 0;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) count += parent->Child(i)->Name() == name;
        return count;
    }
};

TEST_F(ResultTimingTest, PressesTwentyFiveMillisecondsEarlyAreOfferedMinusTwentyFive) {
    // The stored setting differs from the play's 10 on purpose: the result must be 10 - 25 = -15,
    // not 0 - 25.
    PlayerLocalData::PlayerTiming(0);
    LastPlay(60, -25, 0, 10);
    Open();
    ASSERT_TRUE(Showing("panel_timing_offer"));
    // The literal is split after the minus sign because a hex escape takes every hex digit that
    // follows, so it would swallow the "25".
    EXPECT_EQ(Text("panel_timing_offer/text_timing_offer"),
              "Your presses were 25 ms early on average \xE2\x80\x94 adjust timing by \xE2\x88\x92"
              "25 ms?");
    Tap("panel_timing_offer/btn_timing_apply");
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -15) << "the play's own timing, 10, moved by -25";
    EXPECT_FALSE(Showing("panel_timing_offer/btn_timing_apply"));
    EXPECT_EQ(Text("panel_timing_offer/text_timing_offer"),
              "Timing is now \xE2\x88\x92"
              "15 ms from the next play");
}

TEST_F(ResultTimingTest, NoOfferWithoutEnoughPressesOrWithCentredOnes) {
    struct Case {
        const char* what;
        int presses;
        float errorMs;
    };
    // Each case fails one condition alone: too few presses with a large error, or plenty of
    // presses with hardly any.
    const Case cases[] = {{"49 presses", 49, 40}, {"centred presses", 80, 1}};
    for (const Case& c : cases) {
        LastPlay(c.presses, c.errorMs);
        Open();
        EXPECT_FALSE(Showing("panel_timing_offer")) << c.what;
        EXPECT_TRUE(Showing("btn_timing")) << c.what;
    }
}

TEST_F(ResultTimingTest, TheTimingLayerPlotsEveryJudgementAndItsFigures) {
    LastPlay(50, 80, 3);
    Open();
    EXPECT_FALSE(Showing("TimingMask"));
    Tap("btn_timing");
    ASSERT_TRUE(Showing("TimingMask"));
    EXPECT_EQ(Count("TimingMask/panel_scatter", "dot"), 53) << "every press and every miss";
    EXPECT_EQ(Count("TimingMask/panel_histogram", "bar"), 1) << "all presses in one bin";
    // Were the three misses counted as zeros, the mean would be 4000 / 53, about 75.5, instead of
    // 80.
    EXPECT_EQ(Text("TimingMask/text_timing_figures"),
              "Mean +80.0 ms    Median +80.0 ms    Std dev 0.0 ms\nEarly 0    Late 50    Misses 3");
    Tap("TimingMask/btn_timing_close");
    EXPECT_FALSE(Showing("TimingMask"));
}

TEST_F(ResultTimingTest, APlayWithNoPressesSaysSo) {
    LastPlay(0, 0, 4);
    Open();
    Tap("btn_timing");
    EXPECT_EQ(Text("TimingMask/text_timing_figures"), "No timed presses");
    // Misses are still plotted when there is nothing to average.
    EXPECT_EQ(Count("TimingMask/panel_scatter", "dot"), 4);
}

TEST(TimingOffer, TheQuestionOfAWideSpreadNamesItsMedianAndTheDampedChange) {
    play::HitErrorStats wide;
    // The median is rounded for the text, 40.4 to 40, while the change is passed in and printed as
    // given.
    wide.medianMs = 40.4;
    EXPECT_EQ(TimingOffer::Question(wide, 20),
              "Your presses were 40 ms late on average \xE2\x80\x94 adjust timing by +20 ms?");
}

}  // namespace
