/*
 * Drives the play screen the way a player would, with taps, lane keys, the back key and app pause
 * messages, and checks which panel shows, whether the play runs and whether the audio is paused. A
 * test first brings the play to a state, either through the load report, the extra-life offer and
 * the start button or by the fixture's shortcuts, then sends one input and steps frames by hand.
 * Ways back into a paused play share one path, the three-second countdown that RunCountdown
 * checks. Taps can be stopped by a layer lying on top, while a handler called through Buttons() or
 * Notes() skips that test, so the two are not interchangeable here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiTree.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameSceneButtonContrller.h"
#include "game/gameplay/LaneKeys.h"
#include "game/scenes/ResultScene.h"

namespace {

class ControlsTest : public PlayFixture {
protected:
    // The home tests read just the active scene's name, so an empty builder is enough for
    // "MainScene". The result scene is registered in full because a completed play goes on to it.
    ControlsTest() {
        engine.RegisterScene("MainScene", [] {});
        ResultScene::Register(engine);
    }
    // Looks the object up on each call instead of keeping a reference, so it finds the new scene's
    // controller after a reload. It needs a live "GameSceneButton" object.
    GameSceneButtonContrller& Buttons() {
        return *engine::Find("GameSceneButton")->GetComponent<GameSceneButtonContrller>();
    }
    // Runs the countdown over the play screen out; it takes the start's three seconds.
    void RunCountdown() {
        // A failed ASSERT in a void helper returns from the helper alone; the calling test goes
        // on.
        ASSERT_TRUE(Showing("Canvas", "gameoverMask/animation_start")) << "the countdown shows";
        // The wait stops after four seconds, so a countdown that never ends fails the time check
        // below instead of hanging the test.
        const double from = engine.GetTime().time;
        while (!Notes().getIsPlay() && engine.GetTime().time < from + 4) Step();
        // Frames are discrete, so the end may fall a frame or two off: at 60 frames a second the
        // accepted span is about 2.967 to 3.033 s.
        EXPECT_NEAR(engine.GetTime().time - from, 3, 2 * Frame);
        EXPECT_FALSE(Showing("Canvas", "gameoverMask"));
    }
};

// Starts the music directly, without the start button, and sends the back key in four states:
// first countdown, running play, open pause layer and second countdown. Just the middle two may
// change the layer.
TEST_F(ControlsTest, TheBackKeyIsIgnoredDuringTheCountdownThenPausesAndASecondOneResumes) {
    Notes().parseJsonData(ChartText(120, 30, {}));
    Notes().StartMusic();
    Step();
    input.SendBackKey();
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    while (!Notes().isPlay) Step();
    input.SendBackKey();
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Notes().getIsPlay());
    // Closing the layer and running the play are separate steps: the layer goes at once, while
    // getIsPlay stays false until the countdown has ended.
    input.SendBackKey();
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Notes().getIsPlay()) << "the countdown comes first";
    input.SendBackKey();  // during that countdown: nothing
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    RunCountdown();
    EXPECT_TRUE(Notes().getIsPlay());
}

// Takes the real way in, load report, declined offer, start button, so that the countdown's mask
// lies where a player would meet it. The same tap is then made twice, covered and uncovered, which
// shows that the mask alone made the difference.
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

// Pause and settings are two panels under one "SettingMask" frame, so showing the mask is not
// enough: the test also checks which of the two panels is on.
TEST_F(ControlsTest, ThePauseLayerIsTheSettingsLayerShowingItsPausePanel) {
    Play(ChartText(120, 30, {}));
    Tap("ScaleUI", "pause");
    Step();
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask/Frame/PausePanel"));
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask/Frame/SettingPanel"));
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/resume");
    Step();
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    RunCountdown();
    EXPECT_TRUE(Notes().getIsPlay());
}

// The pause layer, and the settings it opens, lie over the whole play: the pads and their key
// labels, the song's name, the score and the hit-error bar are all drawn under it, and neither
// a finger nor a key reaches a pad through it.
TEST_F(ControlsTest, ThePauseLayerAndItsSettingsLieOverTheWholePlay) {
    // The setting has to be stored before the scene is loaded again, since the running play was
    // built without the bar.
    PlayerLocalData::HitErrorBar(1);
    engine.LoadScene(GameScene::Name);  // the bar is the next play's
    // A loaded scene needs two frames before use: the first builds it and the second starts it.
    Step();
    Step();
    Play(ChartText(120, 30, {{6000, 1, 1}}));
    Tap("ScaleUI", "pause");
    Step();
    // The order matters: the settings button sits on the pause panel, so the first pass must leave
    // that panel open for the second.
    for (const bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "settings" : "pause panel");
        if (settings) {
            Tap("ScaleUI", "SettingMask/Frame/PausePanel/btn_settings");
            Step();
            ASSERT_TRUE(Showing("ScaleUI", "SettingMask/Frame/SettingPanel"));
        }
        // The layer itself and its descendants count as inside; other objects are judged by
        // whether they are visited later.
        const engine::GameObject* layer = Find("ScaleUI", "SettingMask");
        std::vector<std::string> over;  // what is drawn after the layer began
        bool begun = false;
        // Graphics are visited in drawing order. If the visit gives a pad, the layer, its panel
        // and then a label, begun turns true at the layer and the label alone lands in the list.
        // Persistent objects are left out, as they do not belong to the play scene.
        engine::UiTree::Visit(engine, [&](engine::Graphic& graphic, const engine::UiFrame&, float,
                                          const engine::UiTree::Clip&) {
            engine::GameObject& object = graphic.gameObject();
            const bool inLayer = &object == layer || object.IsChildOf(*layer);
            begun = begun || inLayer;
            if (begun && !inLayer && !object.IsPersistent()) over.push_back(object.Name());
        });
        // Without this check a visit that never met the layer would leave the list empty and pass.
        EXPECT_TRUE(begun);
        EXPECT_EQ(over, std::vector<std::string>{});
        // An object that does not exist could not be drawn over the layer either, so the ones of
        // interest must be shown to exist for the empty list to mean something.
        for (const char* drawn :
             {"Keys/key1/text_key", "Canvas/text_songName", "HitErrorBarUI/HitErrorBar"}) {
            const engine::GameObject* object = engine::Find(drawn);
            ASSERT_NE(object, nullptr) << drawn;
        }
        // Drawing order says nothing about touches, so a ray is also cast at the centre of lane
        // 1's pad. The hit may be the mask itself or something within it, depending on what lies
        // at that point.
        const engine::Vec2 pad = engine::RectTransform::Of(*Find("Keys", "key1")).ScreenFrame().Center();
        const engine::GameObject* hit = engine::UiTree::Raycast(engine, pad);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == layer || hit->IsChildOf(*layer)) << hit->Name();
        LaneKeys(input).Press(1);
        EXPECT_FALSE(ButtonManager::OfLane(1)->IsPointDown()) << "the key is covered";
        // The release leaves lane 1 up for the second pass.
        LaneKeys(input).Release(1);
    }
}

struct Resumption {
    // Becomes the last part of the test's name, for which googletest accepts letters, digits and
    // underscores.
    const char* name;
    bool fromPauseLayer;  // else the continue offer after a return to the app
};

class ResumeTest : public ControlsTest, public ::testing::WithParamInterface<Resumption> {};

// Pauses just before a note, resumes by one of two ways and expects the same result from both: the
// same countdown sounds, a track clock that has not moved and a note that can still be hit.
TEST_P(ResumeTest, ThePlayGoesOnAfterTheStartsCountdownWithTheTrackTimeStill) {
    // The test has no sound files: each request is logged with the name it asked for.
    std::vector<std::string> sounds;
    // A request is recorded when the log message contains its name, so the list keeps both the
    // order and the repeats of the requests.
    int observer = engine::AddLogObserver([&](engine::LogLevel, std::string_view message) {
        for (const char* name : {"Audio/time1", "Audio/time2"})
            if (message.find(name) != std::string_view::npos) sounds.emplace_back(name);
    });
    Board().StartCallBack("success");
    Play(ChartText(120, 30, {{3000, 1, 1}}));
    // The note is due at 3 s, 0.05 s ahead. If the track ran on through the three-second countdown
    // it would reach about 5.95 s and the note would be missed.
    RunTo(2.95);  // the note is at the line
    if (GetParam().fromPauseLayer) {
        Buttons().ClickPauseButton();
        // Drops the names logged by the first countdown, so that the list holds the resume's
        // requests alone. The other branch does the same before its tap.
        sounds.clear();
        Buttons().ClickResumeButton();
    } else {
        input.SendApplicationPause(false);
        ASSERT_TRUE(Showing("Canvas", "LoadingMask/panel_restart"));
        sounds.clear();
        Tap("Canvas", "LoadingMask/panel_restart/continue");
    }
    // Read before the countdown has run a frame; this is the value the clock must still show at
    // its end.
    const double track = Notes().GetTrackTime();
    Step();
    EXPECT_FALSE(Notes().getIsPlay());
    EXPECT_TRUE(engine::GetServices(engine).audio->IsPaused());
    RunCountdown();
    engine::RemoveLogObserver(observer);
    // Three requests, in the order the countdown makes them: "time1" twice and then "time2".
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio/time1", "Audio/time1", "Audio/time2"}));
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
    // One frame is allowed because the clock may already advance in the frame that sets the play
    // going; the tiny addition absorbs rounding.
    EXPECT_NEAR(Notes().GetTrackTime(), track, Frame + 1e-9) << "the clock waited with the music";
    EXPECT_EQ(Board().Miss(), 0);
    PressOnTime(1);
    EXPECT_EQ(Board().Perfect(), 1) << "the note at the line is still there to be hit";
}

// The generator turns the struct's name into the suffix, so a failure reads "Resume" or "Continue"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Ways, ResumeTest,
                         ::testing::Values(Resumption{"Resume", true}, Resumption{"Continue", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The hold runs from 3 s to 7 s and the pause comes at 4 s, in its middle. The lane key is not
// released at any point, so the hold has to survive the pause and the countdown.
TEST_F(ControlsTest, AHoldHeldThroughAPauseGoesOnToItsEnd) {
    Play(ChartText(120, 30, {{3000, 2, 3, 8}}));  // four seconds of hold
    PressOnTime(2);
    RunTo(4);
    Tap("ScaleUI", "pause");
    // 120 frames are two seconds of pause, to which the countdown adds three more.
    for (int i = 0; i < 120; ++i) Step();
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/resume");
    RunCountdown();
    ASSERT_TRUE(ButtonManager::OfLane(2)->IsNoteCheck()) << "the key is still down on the hold";
    // 0.3 s past the hold's end at 7 s, so that the body has been judged.
    RunTo(7.3);
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_EQ(Board().Combo(), 2) << "head and body";
}

// While the start panel is up, neither the pause button nor leaving the app may open the layer.
// The start is then made as usual, to show that the ignored requests were not kept and applied
// later.
TEST_F(ControlsTest, NothingPausesThePlayBeforeItRuns) {
    Board().StartCallBack("success");
    Notes().ClickAddHp("no");
    ASSERT_TRUE(Showing("Canvas", "LoadingMask/panel_start"));
    Tap("ScaleUI", "pause");
    input.SendApplicationPause(true);
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    Tap("Canvas", "LoadingMask/panel_start/start");
    while (!Notes().isPlay) Step();
    EXPECT_TRUE(Notes().getIsPlay()) << "the start was not held up";
}

// At the end of a chart checkFlag is set while getIsPlay stays true, so the play still looks like
// a running one to the three ways of pausing it. None of them may interrupt the end animation.
TEST_F(ControlsTest, NothingLeavesACompletedPlayBeforeItsResult) {
    Play(ChartText(120, 12, {}));
    RunTo(12);
    while (!Notes().checkFlag) Step();
    ASSERT_TRUE(Notes().getIsPlay()) << "a completed play stays on through its animation";
    Tap("ScaleUI", "pause");
    input.SendBackKey();
    input.SendApplicationPause(true);
    EXPECT_FALSE(Showing("ScaleUI", "SettingMask"));
    // Gives up after 360 frames, six seconds, so that a stuck ending fails below instead of
    // looping for ever.
    for (int i = 0; i < 6 * 60 && engine.ActiveSceneName() != ResultScene::Name; ++i) Step();
    EXPECT_EQ(engine.ActiveSceneName(), ResultScene::Name);
}

struct BackCase {
    const char* name;
    const char* panel;    // showing under "Canvas" when the back key goes down
    const char* scene;    // the scene open a frame later
    // Null where the case ends in "MainScene", which is empty in this test.
    const char* showing;  // then showing under "Canvas", or null
};

class BackKeyTest : public ControlsTest, public ::testing::WithParamInterface<BackCase> {};

// Brings up the wanted panel through the calls that lead to it in a play, then sends one back key.
// The panel's own text selects the route, so a new case with another panel needs a branch here.
TEST_P(BackKeyTest, TheBackKeyAnswersThePanelOnTop) {
    const BackCase& c = GetParam();
    // Copied into a std::string so that the comparisons below are of text and not of pointers.
    const std::string panel = c.panel;
    if (panel == "LoadingMask/panel_failed") {
        Board().StartCallBack("failed");
    } else if (panel == "LoadingMask/panel_restart") {
        Board().StartCallBack("success");
        Play(ChartText(120, 30, {}));
        // A return to the app during a running play is what brings up the continue offer, hence
        // the Play before it.
        input.SendApplicationPause(false);
    } else {
        // Serves two cases: a finished load leaves the extra-life offer on top, and declining that
        // offer moves on to the start panel.
        Board().StartCallBack("success");
        if (panel == "LoadingMask/panel_start") Notes().ClickAddHp("no");
    }
    ASSERT_TRUE(Showing("Canvas", c.panel));
    input.SendBackKey();
    // The scene change is looked for after a frame, not straight after the key.
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), c.scene);
    // The check is skipped for the empty home scene, which has no "Canvas" to look under.
    if (c.showing) {
        EXPECT_TRUE(Showing("Canvas", c.showing));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BackKeyTest,
    ::testing::Values(BackCase{"ExtraLifeOfferIsDeclined", "LoadingMask/panel_AddHP", "GameScene",
                               "LoadingMask/panel_start"},
                      BackCase{"ReadyGoesHome", "LoadingMask/panel_start", "MainScene", nullptr},
                      BackCase{"FailedLoadGoesHome", "LoadingMask/panel_failed", "MainScene", nullptr},
                      BackCase{"ContinueCountsDown", "LoadingMask/panel_restart", "GameScene",
                               "gameoverMask/animation_start"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Lane 1 has a note at 3 s, the same moment as the hold's head in lane 2. It is left unpressed, so
// it stands at the line when the pause begins and would be judged if a key got through.
TEST_F(ControlsTest, LaneKeysJudgeNothingAndHoldsEarnNothingWhileThePlayIsPaused) {
    Play(ChartText(120, 30, {{3000, 1, 1}, {3000, 2, 3, 8}, {6000, 1, 1}}));
    PressOnTime(2);  // the hold's head is hit and held
    ASSERT_TRUE(ButtonManager::OfLane(2)->IsNoteCheck());
    Tap("ScaleUI", "pause");
    Step();
    const int score = Board().Score();
    // The count of hold ticks is compared as well as the score, so that a tick earned during the
    // pause shows up by itself.
    const int ticks = ButtonManager::longPressCount();
    for (int i = 0; i < 600; ++i) Step();  // ten seconds of pause with the hold key down
    EXPECT_EQ(ButtonManager::longPressCount(), ticks);
    LaneKeys(input).Press(1);  // under the pause layer: the key is covered
    Step();
    LaneKeys(input).Release(1);
    EXPECT_EQ(Board().Score(), score);
    // The one judgement is the hold's head, hit before the pause. A press that reached lane 1
    // could make it two.
    EXPECT_EQ(Board().Perfect() + Board().Cool(), 1);
    EXPECT_FALSE(ButtonManager::OfLane(1)->IsPointDown());
}

// Walks through the load's states in order, loading, failed, retried and finished, and taps the
// same offer button in each of the first two and the last. Only after the success report may that
// tap have an effect.
TEST_F(ControlsTest, APlayStartsOnlyFromAFinishedLoad) {
    // Loading shows over the extra-life offer: its buttons cannot be reached yet.
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_start"));

    // A failed load lies over it too: only retry and home are left.
    for (int i = 0; i < 15 * 60 + 2; ++i) Step();
    // 902 frames, just over 15 s, have passed without a load report, which makes the load count as
    // failed.
    ASSERT_TRUE(Showing("Canvas", "LoadingMask/panel_failed"));
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_start"));
    Tap("Canvas", "LoadingMask/panel_failed/retry");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_nowloading"));

    // Once the load is reported done, the offer and then the start button answer.
    Board().StartCallBack("success");
    // The same tap that did nothing twice above now closes the offer, so it was the cover that
    // stopped it and not the button.
    Tap("Canvas", "LoadingMask/panel_AddHP/no");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    Tap("Canvas", "LoadingMask/panel_start/start");
    EXPECT_TRUE(Showing("Canvas", "gameoverMask"));
}

// Pauses and restarts through the controller's methods, then checks three things: the two
// analytics events, the unchanged energy and a fresh play whose clock runs.
TEST_F(ControlsTest, RestartSendsFailLevelAndTakesNoEnergy) {
    // The accessors of PlayerLocalData set a value when given one and read it when called without.
    PlayerLocalData::PlayerEnergy(3);
    Play(ChartText(120, 30, {}));
    Buttons().ClickPauseButton();
    Buttons().ClickRestartButton();
    // The iterators below step back two places from the end, which is valid only with two events
    // or more; hence ASSERT and not EXPECT.
    ASSERT_GE(analytics->events.size(), 2u);
    auto last = analytics->events.end();
    EXPECT_EQ(*(last - 2), (std::pair<std::string, std::string>{"ClickPlay", "test01"}));
    EXPECT_EQ(*(last - 1), (std::pair<std::string, std::string>{"FailLevel", "test01"}));
    Step();  // the new scene is built
    Step();  // and starts
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 3);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    // The restart replaces the note manager, so the new one must be there before Notes() is used
    // again.
    ASSERT_NE(NoteManager::instance, nullptr);
    EXPECT_FALSE(Notes().getIsPlay()) << "a new play of the same chart";
    // The pause's audio pause is lifted, so the new play's clock runs.
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
    Play(ChartText(120, 30, {}));
    for (int i = 0; i < 60; ++i) Step();
    // 60 frames are one second of track time. A pause carried over from the old play would leave
    // the clock behind.
    EXPECT_NEAR(Notes().GetTrackTime(), 1, 2 * Frame);
}

TEST_F(ControlsTest, HomeFromThePauseLayerLeavesWithTheAudioOn) {
    Play(ChartText(120, 30, {}));
    Tap("ScaleUI", "pause");
    // Makes the last check meaningful: the audio was really paused before the home button lifted
    // it.
    ASSERT_TRUE(engine::GetServices(engine).audio->IsPaused());
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/home");
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused()) << "the menus' music and sounds play";
}

struct HomeCase {
    const char* chart;
    bool failedPanel;
    // Energy expected on top of the 2 that the test starts with.
    int refund;
};

class HomeRefundTest : public ControlsTest, public ::testing::WithParamInterface<HomeCase> {};

// The first case must end at 2 + 1 = 3 and the other two at 2. Without the failed report the load
// is still pending when home is clicked.
TEST_P(HomeRefundTest, HomeRefundsEnergyOnlyAfterAFailedLoadOfANormalChart) {
    PlayerLocalData::chartFileName(GetParam().chart);
    PlayerLocalData::PlayerEnergy(2);
    if (GetParam().failedPanel) Board().StartCallBack("failed");
    Buttons().ClickHomeButton();
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 2 + GetParam().refund);
}

// Each later case changes one thing from the first, the chart or the failed load, so the refund is
// shown to need both.
INSTANTIATE_TEST_SUITE_P(Charts, HomeRefundTest,
                         ::testing::Values(HomeCase{"Test Song-hard", true, 1},
                                           HomeCase{"Novice Practice-easy", true, 0},
                                           HomeCase{"Test Song-hard", false, 0}));

// Leaving opens the pause layer, and the return that follows must not put the continue offer on
// top of it.
TEST_F(ControlsTest, LosingFocusDuringAPlayOpensThePauseLayer) {
    Play(ChartText(120, 30, {}));
    input.SendApplicationPause(true);
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Notes().getIsPlay());
    EXPECT_TRUE(engine::GetServices(engine).audio->IsPaused());
    input.SendApplicationPause(false);
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask")) << "coming back finds the play paused";
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_restart"));
}

// The counterpart of the test above: with the play still running when the return arrives, the
// offer appears in place of the pause layer.
TEST_F(ControlsTest, ReturningToTheAppDuringAPlayOffersToContinue) {
    Play(ChartText(120, 30, {}));
    input.SendApplicationPause(false);  // as a phone's return, with no leave heard before
    EXPECT_FALSE(Notes().getIsPlay());
    EXPECT_TRUE(engine::GetServices(engine).audio->IsPaused());
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_restart"));
    Notes().ClickReviveStart();
    RunCountdown();
    EXPECT_TRUE(Notes().getIsPlay());
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
}

// The pause comes from the button here, not from leaving the app, and the return has to respect it
// just the same.
TEST_F(ControlsTest, ComingBackWhilePausedChangesNothing) {
    Play(ChartText(120, 30, {}));
    Buttons().ClickPauseButton();
    input.SendApplicationPause(false);
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_restart"));
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
}

// With ticks 15 s, or 900 frames, apart, the first falls within the opening 902 frames. 840 more
// make 1742, still short of 1800, and the last 60 make 1802, just past the second tick.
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

// From the pause layer's settings: the two sliders scale the mixer's two groups at once and are
// kept when let go; each switch mutes its group and keeps its volume.
TEST_F(ControlsTest, ThePauseLayersSettingsSetTheMusicAndEffectsVolumesAndTheirMutes) {
    // Stored before the play starts and then expected in the mixer as 80 / 100 = 0.8. The effects
    // are left at their stored 100, which gives 1.0.
    PlayerLocalData::MusicVolume(80);
    Play(ChartText(120, 30, {}));
    engine::Audio& audio = *engine::GetServices(engine).audio;
    Tap("ScaleUI", "pause");
    Tap("ScaleUI", "SettingMask/Frame/PausePanel/btn_settings");
    Step();
    ASSERT_TRUE(Showing("ScaleUI", "SettingMask/Frame/SettingPanel"));
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 1.0f);

    const std::string panel = "SettingMask/Frame/SettingPanel/";
    const engine::UiFrame track =
        engine::RectTransform::Of(*Find("ScaleUI", panel + "slider_effects")).ScreenFrame();
    const float y = track.Center().y;
    // Turns a share of the slider's width into a screen point. For a track from x = 100 to x =
    // 300, a share of 0.25 gives 100 + 0.25 * 200 = 150.
    const auto at = [&](float share) {
        return engine::Vec2{track.Min().x + share * (track.Max().x - track.Min().x), y};
    };
    // Down, move and up use the same pointer, so they form one drag. The mixer follows during the
    // drag, while the stored value stays at 100 until the release.
    input.PointerDown(TapPointer, at(0.5f));
    input.PointerMove(TapPointer, at(0.25f));
    EXPECT_NEAR(audio.GroupVolume(engine::AudioGroup::Effects), 0.25f, 1e-6) << "heard while it moves";
    EXPECT_EQ(PlayerLocalData::EffectsVolume(), 100) << "kept when let go";
    input.PointerUp(TapPointer, at(0.25f));
    EXPECT_EQ(PlayerLocalData::EffectsVolume(), 25);

    // The switch's two buttons are named for the present state: tapping "btn_on" turns the music
    // off, and "btn_off" turns it on again.
    Tap("ScaleUI", panel + "img_music_switch/btn_on");
    EXPECT_FALSE(PlayerLocalData::MusicOn());
    EXPECT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.0f);
    // Muting brings the group to 0 but leaves the stored 80, which is where the 0.8 after unmuting
    // comes from.
    EXPECT_EQ(PlayerLocalData::MusicVolume(), 80);
    Tap("ScaleUI", panel + "img_music_switch/btn_off");
    EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Music), 0.8f);

    // Closing the settings leads back to the pause panel, not to the play.
    Tap("ScaleUI", panel + "btn_close");
    EXPECT_TRUE(Showing("ScaleUI", "SettingMask/Frame/PausePanel"));
}

}  // namespace
