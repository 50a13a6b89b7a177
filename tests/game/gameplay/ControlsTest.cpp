#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/platform/Services.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameSceneButtonContrller.h"
#include "game/gameplay/LaneKeys.h"

namespace {

class ControlsTest : public PlayFixture {
protected:
    GameSceneButtonContrller& Buttons() {
        return *engine::Find("GameSceneButton")->GetComponent<GameSceneButtonContrller>();
    }
};

TEST_F(ControlsTest, TheBackKeyIsIgnoredDuringTheCountdown) {
    Notes().parseJsonData(ChartText(120, 30, {}));
    Notes().StartMusic();
    Step();
    input.SendBackKey();
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    while (!Notes().isPlay) Step();
    input.SendBackKey();
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Notes().getIsPlay());
    input.SendBackKey();  // the layer is open: nothing more
    Buttons().ClickResumeButton();
    EXPECT_TRUE(Notes().getIsPlay());
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
}

TEST_F(ControlsTest, ThePauseButtonIsCoveredDuringTheCountdown) {
    Board().StartCallBack("success");
    Notes().ClickAddHp("no");
    Tap("Canvas", "LoadingMask/panel_start/start");
    ASSERT_TRUE(Showing("Canvas", "gameoverMask/animation_start"));
    Step();
    Tap("ScaleUI", "pause");
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask")) << "the countdown lies over the play screen";
    while (!Notes().isPlay) Step();
    Tap("ScaleUI", "pause");
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Notes().getIsPlay());
}

TEST_F(ControlsTest, ThePauseLayerIsTheSettingsLayerShowingItsPausePanel) {
    Play(ChartText(120, 30, {}));
    Tap("ScaleUI", "pause");
    Step();
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask/Frame/PausePanel"));
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask/Frame/SettingPanel"));
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/resume");
    Step();
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    EXPECT_TRUE(Notes().getIsPlay());
}

TEST_F(ControlsTest, LaneKeysJudgeNothingAndHoldsEarnNothingWhileThePlayIsPaused) {
    Play(ChartText(120, 30, {{3000, 1, 1}, {3000, 2, 3, 8}, {6000, 1, 1}}));
    PressOnTime(2);  // the hold's head is hit and held
    ASSERT_TRUE(ButtonManager::OfLane(2)->IsNoteCheck());
    Tap("ScaleUI", "pause");
    Step();
    const int score = Board().Score();
    const int ticks = ButtonManager::longPressCount();
    for (int i = 0; i < 600; ++i) Step();  // ten seconds of pause with the hold key down
    EXPECT_EQ(ButtonManager::longPressCount(), ticks);
    LaneKeys(input).Press(1);  // under the pause layer: the key is covered
    Step();
    LaneKeys(input).Release(1);
    EXPECT_EQ(Board().Score(), score);
    EXPECT_EQ(Board().Perfect() + Board().Cool(), 1);
    EXPECT_FALSE(ButtonManager::OfLane(1)->IsPointDown());
}

TEST_F(ControlsTest, APlayStartsOnlyFromAFinishedLoad) {
    // Loading shows over the extra-life offer: its buttons cannot be reached yet.
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_start"));

    // A failed load lies over it too: only retry and home are left.
    for (int i = 0; i < 15 * 60 + 2; ++i) Step();
    ASSERT_TRUE(Showing("Canvas", "LoadingMask/panel_failed"));
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_start"));
    Tap("Canvas", "LoadingMask/panel_failed/retry");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_nowloading"));

    // Once the load is reported done, the offer and then the start button answer.
    Board().StartCallBack("success");
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    Tap("Canvas", "LoadingMask/panel_start/start");
    EXPECT_TRUE(Showing("Canvas", "gameoverMask"));
}

TEST_F(ControlsTest, RestartSendsFailLevelAndTakesNoEnergy) {
    PlayerLocalData::PlayerEnergy(3);
    Play(ChartText(120, 30, {}));
    Buttons().ClickPauseButton();
    Buttons().ClickRestartButton();
    ASSERT_GE(analytics->events.size(), 2u);
    auto last = analytics->events.end();
    EXPECT_EQ(*(last - 2), (std::pair<std::string, std::string>{"ClickPlay", "test01"}));
    EXPECT_EQ(*(last - 1), (std::pair<std::string, std::string>{"FailLevel", "test01"}));
    Step();  // the new scene is built
    Step();  // and starts
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 3);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    ASSERT_NE(NoteManager::instance, nullptr);
    EXPECT_FALSE(Notes().getIsPlay()) << "a new play of the same chart";
}

struct HomeCase {
    const char* chart;
    bool failedPanel;
    int refund;
};

class HomeRefundTest : public ControlsTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeRefundTest, HomeRefundsEnergyOnlyAfterAFailedLoadOfANormalChart) {
    PlayerLocalData::chartFileName(GetParam().chart);
    PlayerLocalData::PlayerEnergy(2);
    if (GetParam().failedPanel) Board().StartCallBack("failed");
    Buttons().ClickHomeButton();
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 2 + GetParam().refund);
}

INSTANTIATE_TEST_SUITE_P(Charts, HomeRefundTest,
                         ::testing::Values(HomeCase{"Test Song-hard", true, 1},
                                           HomeCase{"Novice Practice-easy", true, 0},
                                           HomeCase{"Test Song-hard", false, 0}));

TEST_F(ControlsTest, ReturningToTheAppDuringAPlayOffersToContinue) {
    Play(ChartText(120, 30, {}));
    input.SendApplicationPause(true);
    EXPECT_TRUE(Notes().getIsPlay()) << "going away changes nothing";
    input.SendApplicationPause(false);
    EXPECT_FALSE(Notes().getIsPlay());
    EXPECT_TRUE(engine::GetServices(engine).audio->IsPaused());
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_restart"));
    Notes().ClickReviveStart();
    EXPECT_TRUE(Notes().getIsPlay());
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
}

TEST_F(ControlsTest, ComingBackWhilePausedChangesNothing) {
    Play(ChartText(120, 30, {}));
    Buttons().ClickPauseButton();
    input.SendApplicationPause(false);
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_restart"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
}

TEST_F(ControlsTest, RetryShowsTheLoadingPanelAgainAndTheWatchdogFailsItAgain) {
    for (int i = 0; i < 15 * 60 + 2; ++i) Step();  // the first watchdog tick
    ASSERT_TRUE(Showing("Canvas", "LoadingMask/panel_failed"));
    Buttons().ClickRetryButton();
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_nowloading"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_failed"));
    for (int i = 0; i < 14 * 60; ++i) Step();
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_nowloading")) << "not before the next tick";
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_failed"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_nowloading"));
}

}  // namespace
