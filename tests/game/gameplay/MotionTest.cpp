#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"

namespace {

using MotionTest = PlayFixture;

TEST(MoverTarget, TheNearFaceReachesTheLineAtTheNotesTime) {
    EXPECT_FLOAT_EQ(Mover::TargetZ(10, 9.5, 1), -15.5f);
    EXPECT_FLOAT_EQ(Mover::TargetZ(10, 10, 1), -31.5f);
    EXPECT_FLOAT_EQ(Mover::TargetZ(10, 10, 33) - 33 / 2.0f, -32);
}

TEST_F(MotionTest, ANoteRidesItsTargetAndArrivesOnTime) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    RunTo(1.6);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    RunTo(2.2);  // caught up by now: it rides the target
    while (Notes().GetTrackTime() < 4 - Frame / 2) {
        EXPECT_FLOAT_EQ(Z(note), Mover::TargetZ(4, Notes().GetTrackTime(), 1));
        Step();
    }
    EXPECT_NEAR(Notes().GetTrackTime(), 4, Frame / 2 + 1e-9);
    EXPECT_NEAR(Z(note) - 0.5f, Mover::LineZ, Mover::LaneSpeed * Frame / 2 + 1e-4);
}

TEST_F(MotionTest, TwoNotesOfOneTimeReachTheLineTogether) {
    Play(ChartText(120, 30, {{5000, 1, 1}, {5000, 4, 1}}));
    RunTo(3);
    engine::GameObject* left = First(1);
    engine::GameObject* right = First(4);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    RunTo(4.98);
    EXPECT_FLOAT_EQ(Z(left), Z(right));
}

TEST_F(MotionTest, AFrameMovesANoteAtMostItsSpeed) {
    Play(ChartText(120, 30, {{4000, 1, 1}}));
    RunTo(1.5);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    float before = Z(note);
    Step(0.02);
    EXPECT_NEAR(std::fabs(Z(note) - before), 0.66f, 1e-4) << "the target is far behind the spawn point";
}

TEST_F(MotionTest, AParkedNoteStays) {
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    RunTo(0.6);
    engine::GameObject* note = First(1);
    ASSERT_NE(note, nullptr);
    note->GetComponent<Mover>()->isCanMove(false);
    float z = Z(note);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(Z(note), z);
}

}  // namespace
