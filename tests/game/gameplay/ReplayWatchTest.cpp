// A play's replay watched in the real play scene: the replay's inputs go through the lanes'
// keys at their moments and earn the play's figures again, and the watch keeps nothing.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "game/gameplay/ReplayDriver.h"
#include "game/library/ReplayWatch.h"

namespace {

// At each rate: a practice's replay is watched at its own rate, whatever the setting is then.
class ReplayWatchTest : public PlayFixture, public ::testing::WithParamInterface<double> {
protected:
    // Taps, a flick, a hold and an "any lane" note, a second apart.
    const std::string chart =
        ChartText(120, 12, {{3000, 1, 1}, {4000, 2, 2}, {5000, 3, 3, 2}, {7000, 0, 1}, {8000, 4, 1}});

    // Presses `lane` (or flicks it) once the play clock is `late` heard seconds past `at`.
    void KeyAt(double at, double late, int lane, bool flick = false) {
        RunTo(at + late * Notes().Rate());
        if (flick)
            LaneKeys(input).Flick(lane);
        else
            LaneKeys(input).Press(lane);
        Step();
        Step();
    }
};

TEST_P(ReplayWatchTest, AWatchedReplayPlaysItsInputsThroughTheKeysAndEarnsTheSameFigures) {
    PlayerLocalData::Rate(GetParam());
    engine.LoadScene(GameScene::Name);  // the rate is the next play's
    Step();
    Step();
    Play(chart);
    KeyAt(3, 0.03, 1);
    LaneKeys(input).Release(1);
    KeyAt(4, 0.05, 2, true);
    LaneKeys(input).ReleaseFlick(2);
    KeyAt(5, -0.08, 3);  // cool, then held to its end
    RunTo(6.2);
    LaneKeys(input).Release(3);
    // The "any lane" note is let pass; the last is pressed late.
    KeyAt(8, 0.09, 4);
    LaneKeys(input).Release(4);
    RunTo(9);
    const std::optional<play::Replay> played = Notes().TakeReplay(true);
    ASSERT_TRUE(played);
    ASSERT_TRUE(played->figures);
    ASSERT_EQ(played->figures->miss, 1);
    ASSERT_GT(played->figures->cool, 0);
    ASSERT_GT(played->figures->holdTicks, 0);
    const int score = PlayerLocalData::PlayerScore();
    EXPECT_EQ(played->settings.rate, GetParam());

    PlayerLocalData::Rate(1);
    ReplayWatch::Open(*played, GameScene::Name);
    Step();
    Step();
    ASSERT_TRUE(Notes().Watching());
    EXPECT_EQ(Notes().Rate(), GetParam());
    EXPECT_EQ(PlayerLocalData::PlayRate(), GetParam()) << "the player's last play is still the last";
    ASSERT_NE(Notes().gameObject().GetComponent<ReplayDriver>(), nullptr);
    int keysDown = 0;
    Play(chart);
    while (Notes().GetTrackTime() < 9) {
        Step();
        keysDown = std::max(keysDown, ButtonManager::touchCount);
    }
    EXPECT_GT(keysDown, 0) << "the keys were pressed as the player's were";
    // The keys' moments go through the frame clock: the same judgements, errors within a microsecond.
    const play::ReplayFigures watched = play::ReplayFigures::Of(Board().Scoreboard(), true);
    const play::ReplayFigures& want = *played->figures;
    EXPECT_EQ(watched.score, want.score);
    EXPECT_EQ(watched.perfect, want.perfect);
    EXPECT_EQ(watched.cool, want.cool);
    EXPECT_EQ(watched.miss, want.miss);
    EXPECT_EQ(watched.maxCombo, want.maxCombo);
    EXPECT_EQ(watched.holdTicks, want.holdTicks);
    ASSERT_EQ(watched.errorsMs.size(), want.errorsMs.size());
    for (std::size_t i = 0; i < want.errorsMs.size(); ++i)
        EXPECT_NEAR(watched.errorsMs[i], want.errorsMs[i], 0.002) << i;
    EXPECT_EQ(PlayerLocalData::PlayerScore(), score);
    EXPECT_FALSE(ReplayWatch::Take()) << "handed over once";
}

INSTANTIATE_TEST_SUITE_P(Rates, ReplayWatchTest, ::testing::Values(1.0, 0.85));

}  // namespace
