// Presses stamped between frames are judged at their own moment: by their true offset from
// the note's time, whatever the frame rate and wherever the press falls between two frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Subscription.h"
#include "game/gameplay/LaneKeys.h"

namespace {

enum class Grade { Perfect, Cool, Miss, Nothing };

// Offsets of a press from its note's time, ms, and how it is graded. The perfect window is
// a third of the volume's depth, 2 units at 32 per second: 62.5 ms; the note overlaps the
// volume for (3 + 0.5) / 32 s = 109.4 ms either side.
struct PressCase {
    double offsetMs;
    Grade grade;
};
const PressCase Presses[] = {
    {0, Grade::Perfect},  {-30, Grade::Perfect},  {41, Grade::Perfect}, {-62, Grade::Perfect},
    {62, Grade::Perfect}, {-63, Grade::Cool},     {63, Grade::Cool},    {-109, Grade::Cool},
    {109, Grade::Cool},   {-111, Grade::Nothing}, {111, Grade::Miss},
};

struct Pace {
    int framesPerSecond;
    double phase;  // where the frames fall against the notes: a fraction of a frame
};

class PressTimingTest : public PlayFixture, public ::testing::WithParamInterface<Pace> {
protected:
    double FrameSeconds() const { return 1.0 / GetParam().framesPerSecond; }

    // Presses lane `lane` at track time `at`, stamped with its own moment inside the frame in
    // which it falls (as the SDL layer hands presses to the frame after them), and returns
    // what it did.
    Grade PressAt(int lane, double at) {
        Grade grade = Grade::Nothing;
        bool pressed = false;
        engine::Subscription hook =
            engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                double late = Notes().GetTrackTime() - at;
                if (pressed || late < 0) return;
                pressed = true;
                int perfect = Board().Perfect(), cool = Board().Cool(), miss = Board().Miss();
                LaneKeys(input).Press(lane, time.unscaledTime - late);
                if (Board().Perfect() > perfect) grade = Grade::Perfect;
                if (Board().Cool() > cool) grade = Grade::Cool;
                if (Board().Miss() > miss) grade = Grade::Miss;
            });
        while (!pressed) Step(FrameSeconds());
        hook.Dispose();
        LaneKeys(input).Release(lane);
        return grade;
    }
};

TEST_P(PressTimingTest, PressesAreGradedByTheirTrueOffsetAtEveryFramePhase) {
    Step(GetParam().phase * FrameSeconds());
    std::vector<Row> rows;
    const int count = static_cast<int>(std::size(Presses));
    for (int i = 0; i < count; ++i) rows.push_back({3000.0f + 500.0f * static_cast<float>(i), i % 4 + 1, 1});
    Play(ChartText(120, 30, rows));

    for (int i = 0; i < count; ++i) {
        const PressCase& press = Presses[i];
        SCOPED_TRACE(std::to_string(press.offsetMs) + " ms");
        std::size_t errors = Board().hitErrors().size();
        EXPECT_EQ(PressAt(i % 4 + 1, 3.0 + 0.5 * i + press.offsetMs / 1000), press.grade);
        if (press.grade == Grade::Perfect || press.grade == Grade::Cool) {
            ASSERT_EQ(Board().hitErrors().size(), errors + 1);
            EXPECT_NEAR(Board().hitErrors().back(), press.offsetMs, 0.01) << "the signed error is recorded";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PressTimingTest,
                         ::testing::Values(Pace{30, 0}, Pace{30, 0.37}, Pace{30, 0.81}, Pace{60, 0},
                                           Pace{60, 0.25}, Pace{60, 0.5}, Pace{60, 0.93}, Pace{144, 0},
                                           Pace{144, 0.6}));

using LongFrameTest = PlayFixture;

TEST_F(LongFrameTest, ANoteCarriedThroughTheVolumeInOneFrameIsAMissAndTheNextIsHit) {
    Play(ChartText(120, 30, {{4000, 1, 1}, {4600, 1, 1}}));
    RunTo(3.85);
    engine::GameObject* first = First(1);
    ASSERT_FALSE(first->GetComponent<Mover>()->isTouch);
    Step(0.3);  // from short of the volume to past it
    EXPECT_EQ(Board().Miss(), 1);
    EXPECT_NE(First(1), first) << "it has left the lane's list";
    PressOnTime(1);
    EXPECT_EQ(Board().Perfect(), 1);
}

TEST_F(LongFrameTest, APressDuringALongFrameIsJudgedAtItsMoment) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    RunTo(3.85);
    engine::Subscription hook =
        engine.AddFrameHook(engine::FramePhase::Input, [this](const engine::Time& time) {
            double late = Notes().GetTrackTime() - 4.0;
            if (late >= 0 && Board().Perfect() == 0) LaneKeys(input).Press(1, time.unscaledTime - late);
        });
    Step(0.3);
    EXPECT_EQ(Board().Perfect(), 1);
    EXPECT_EQ(Board().Miss(), 0);
}

TEST_F(LongFrameTest, APressAfterTheFirstNoteHasLeftHitsTheNextOne) {
    // Both notes on one lane; the press comes after the first has left the volume and
    // before the frame's own trigger step has judged it.
    Play(ChartText(120, 30, {{4000, 3, 1}, {4200, 3, 1}}));
    RunTo(4.05);
    engine::Subscription hook =
        engine.AddFrameHook(engine::FramePhase::Input, [this](const engine::Time& time) {
            double late = Notes().GetTrackTime() - 4.2;
            if (late >= 0 && Board().Perfect() == 0) LaneKeys(input).Press(3, time.unscaledTime - late);
        });
    Step(0.2);
    EXPECT_EQ(Board().Miss(), 1) << "the first, gone by the press";
    EXPECT_EQ(Board().Perfect(), 1) << "the second, on time";
}

TEST_F(LongFrameTest, AReleaseJustAfterTheHoldBodyHasPassedCompletesIt) {
    // A hold of 2 beats at 120 bpm: its body (33 units) leaves the hold volume (2 deep, on the
    // judgement line) at 3 + 33.5 / 32 s; the release comes 4 ms later, within the frame at
    // whose end the trigger step sees that exit.
    Play(ChartText(120, 30, {{3000, 1, 3, 2}}));
    PressOnTime(1);
    ASSERT_TRUE(ButtonManager::OfLane(1)->IsNoteCheck());
    const double exit = 3 + 33.5 / 32;
    while (Notes().GetTrackTime() + Frame < exit) Step();
    engine::Subscription hook = engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
        double late = Notes().GetTrackTime() - (exit + 0.004);
        if (late >= 0) LaneKeys(input).Release(1, time.unscaledTime - late);
    });
    int score = Board().Score();
    Step(exit + 0.01 - Notes().GetTrackTime());
    ASSERT_FALSE(ButtonManager::OfLane(1)->IsPointDown());
    hook.Dispose();
    RunTo(exit + 0.2);
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_GE(Board().Score(), score + 500) << "completed";
}

TEST_F(LongFrameTest, AHoldCarriedOutOfBothVolumesInOneFrameIsCompleted) {
    Play(ChartText(120, 30, {{3000, 1, 3, 2}}));
    PressOnTime(1);
    const double exit = 3 + 33.5 / 32;  // the body's far end leaves the hold volume
    RunTo(exit - 0.1);
    int score = Board().Score();
    Step(0.3);  // past the hold volume and the judgement volume both
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_GE(Board().Score(), score + 500) << "completed";
    EXPECT_FALSE(ButtonManager::OfLane(1)->IsNoteCheck());
}

class TimingOffsetTest : public PlayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TimingOffsetTest, PlayerTimingShiftsTheArrivalByExactlyItsValue) {
    PlayerLocalData::PlayerTiming(GetParam());
    Play(ChartText(120, 30, {{4000, 2, 1}}));
    const double arrival = 4.0 + GetParam() / 1000.0;
    RunTo(arrival - 0.05);
    // The note rides a target whose centre reaches the volume's centre at the shifted time.
    const double tt = Notes().GetTrackTime();
    EXPECT_NEAR(Z(First(2)), GameScene::JudgeCentreZ + (arrival - tt) * play::LaneRules::BaseLaneSpeed, 1e-3);
    PressOnTime(2);
    EXPECT_EQ(Board().Perfect(), 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TimingOffsetTest, ::testing::Values(0, 100, -100, 500, -1000));

class VisualOffsetTest : public PlayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(VisualOffsetTest, TheVisualOffsetMovesWhereTheNoteIsDrawnAndNotWhenItIsJudged) {
    PlayerLocalData::VisualOffset(GetParam());
    Play(ChartText(120, 30, {{4000, 2, 1}}));
    const double drawnArrival = 4.0 + GetParam() / 1000.0;
    RunTo(3.9);
    const double tt = Notes().GetTrackTime();
    EXPECT_NEAR(Z(First(2)), GameScene::JudgeCentreZ + (drawnArrival - tt) * play::LaneRules::BaseLaneSpeed,
                1e-3);
    engine::Subscription hook =
        engine.AddFrameHook(engine::FramePhase::Input, [this](const engine::Time& time) {
            const double late = Notes().GetTrackTime() - 4.0;
            if (late >= 0 && Board().hitErrors().empty()) LaneKeys(input).Press(2, time.unscaledTime - late);
        });
    RunTo(4.1);
    hook.Dispose();
    ASSERT_EQ(Board().hitErrors().size(), 1u);
    EXPECT_NEAR(Board().hitErrors().front(), 0, 0.01) << "judged at the note's own time";
}

INSTANTIATE_TEST_SUITE_P(Offsets, VisualOffsetTest, ::testing::Values(0, 100, -100, 300));

}  // namespace
