// The end of a play under manual clocks: out of life, the revive offer and its countdown,
// revive and extra life by rewarded video (a simulated ad network), the failed and the
// completed ends, the record they write, the score upload and the way to "ResultScene".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeHttpClient.h"
#include "LogCapture.h"
#include "PlayFixture.h"
#include "engine/platform/Services.h"
#include "engine/render/Animator.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/gameplay/AutoPlayer.h"
#include "game/scenes/ResultScene.h"
#include "tests/game/SimulatedAds.h"

namespace {

// Length of a simulated video unless a test asks for another.
constexpr double VideoSeconds = 1;

// Adds the services an ending needs to the play fixture: a fake HTTP client that records requests,
// a log capture and, on demand, a simulated ad network. A typical test runs out of life or
// completes an empty chart, then steps time until "ResultScene" is active.
class EndOfPlayTest : public PlayFixture {
protected:
    EndOfPlayTest() {
        ResultScene::Register(engine);
        auto fake = std::make_unique<FakeHttpClient>();
        // The plain pointer is taken before ownership moves to the engine's services; it stays
        // valid as long as they keep this client.
        http = fake.get();
        engine::GetServices(engine).http = std::move(fake);
        // The upload tests expect this id in the form they check.
        PlayerLocalData::userID("57");
    }

    // The network gets a way to step frames, so game time can pass while a video is on. A test
    // that skips this call runs without ads and must not use the two video helpers.
    void UseAds(double videoSeconds = VideoSeconds) {
        ads = std::make_unique<SimulatedAds>(
            engine, [this] { Step(); }, videoSeconds);
    }
    void WatchVideo() { ads->Watch(); }
    void CloseVideoEarly() { ads->CloseEarly(); }

    // Life 1, a chart whose first note at 3 s is let pass: the play runs out of life.
    void RunOutOfLife(int life = 1) {
        // The life is set after the load report and before the play, so it replaces what an
        // earlier offer gave. One missed note at 3 s takes it from 1 to 0, and the notes at 30 s
        // and 40 s keep the chart from being complete meanwhile.
        Board().StartCallBack("success");
        Board().Hp(life);
        Play(ChartText(120, 60, {{3000, 1, 1}, {30000, 2, 1}, {40000, 3, 1}}));
        while (!Board().isReviveCount) Step();
    }
    void StepFor(double seconds) {
        // The small margin keeps rounding from adding a frame: 0.2 s at 60 frames a second is 12
        // steps, even if the sum ends a hair below 0.2.
        for (double t = 0; t < seconds - 1e-9; t += Frame) Step();
    }
    bool WaitForScene(const std::string& name, double seconds) {
        // Gives up after the given time and returns false, so a missing scene change fails the
        // test instead of hanging it.
        for (double t = 0; t < seconds && engine.ActiveSceneName() != name; t += Frame) Step();
        return engine.ActiveSceneName() == name;
    }
    // The score uploads among the requests sent.
    int Uploads() const {
        int count = 0;
        // Goes through the requests sent since the test began, answered or not, and adds one for
        // each whose address contains the upload path.
        for (const auto& sent : http->sent)
            count += sent.request.url.find("/song/record") != std::string::npos;
        return count;
    }

    LogCapture log;
    // Not owned; the engine's services hold the client.
    FakeHttpClient* http = nullptr;
    // Null until UseAds is called.
    std::unique_ptr<SimulatedAds> ads;
};

// Follows one failed play from the offer through its countdown and the end animation to the result
// screen, checking on either side of each change.
TEST_F(EndOfPlayTest, OutOfLifeOpensTheReviveOfferAndItsCountdownEndsThePlayAsFailed) {
    // Stars and combo start above zero, so that the zeros read at the end must have been written
    // by the failed play.
    PlayerLocalData::songStar(3);
    Board().Combo(4);
    RunOutOfLife();
    EXPECT_FALSE(Notes().getIsPlay()) << "spawning stops";
    EXPECT_TRUE(engine::GetServices(engine).audio->IsPaused());
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_revive"));
    auto* countdown = Find("Canvas", "LoadingMask/panel_revive/animation_revive")
                          ->GetComponent<engine::SkeletonAnimation>();
    // ASSERT, because the next line reads through this pointer.
    ASSERT_NE(countdown->GetCurrent(0), nullptr);
    EXPECT_EQ(countdown->GetCurrent(0)->animation, "start2");
    const int score = Board().Score();

    // Stops 0.1 s short of the countdown's end; the 0.2 s step further down crosses it. The pair
    // pins the end to within a tenth of a second.
    StepFor(GameManager::ReviveSeconds - 0.1);
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_revive")) << "still counting down";
    EXPECT_EQ(analytics->Count("FailLevel"), 0);
    StepFor(0.2);
    EXPECT_EQ(analytics->Count("FailLevel"), 1);
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
    EXPECT_TRUE(Showing("Canvas", "gameoverMask/animation_gameover"));
    EXPECT_EQ(PlayerLocalData::songStar(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerScore(), score);
    EXPECT_EQ(PlayerLocalData::PlayerMissCount(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerCombo(), 0);

    // "animation", 0.7 s, "animation2", 0.7 s, then the result screen with the audio on.
    ASSERT_TRUE(WaitForScene(ResultScene::Name, 5));
    // The two log lines mark the two stages of the ending, and a count of 1 shows that neither ran
    // twice.
    EXPECT_EQ(log.Count("进入动画回调"), 1);
    EXPECT_EQ(log.Count("进入动画回调2"), 1);
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
    EXPECT_EQ(Uploads(), 0) << "a failed play uploads nothing";
}

TEST_F(EndOfPlayTest, GivingUpEndsThePlayAtOnceAndItsCountdownDoesNothingMore) {
    RunOutOfLife();
    Tap("Canvas", "LoadingMask/panel_revive/giveup");
    EXPECT_FALSE(Board().isReviveCount);
    EXPECT_EQ(analytics->Count("FailLevel"), 1);
    EXPECT_TRUE(Showing("Canvas", "gameoverMask"));
    ASSERT_TRUE(WaitForScene(ResultScene::Name, 5));
    // Counted again after the scene change: the abandoned countdown must not report the same
    // failure a second time.
    EXPECT_EQ(analytics->Count("FailLevel"), 1);
}

// Watches two videos in one play. The first raises the life from 10 to 20; the second, after the
// life has run out, must give 10 and not 20.
TEST_F(EndOfPlayTest, AReviveBringsBackTheSongsStartingLifeNotTheExtraTen) {
    UseAds();
    Board().StartCallBack("success");
    Tap("Canvas", "LoadingMask/panel_AddHP/yes");
    WatchVideo();
    EXPECT_EQ(Board().Hp(), 20);
    EXPECT_EQ(analytics->Count("showVideo"), 1);
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_start"));
    EXPECT_EQ(Find("ScaleUI", "life/lifeText")->GetComponent<engine::Text>()->text, "20");

    RunOutOfLife();
    auto* bar = Find("ScaleUI", "life/life_shader1")->GetComponent<LifeShader>();
    // Moves the life bar away from its full position, so that finding it full after the revive
    // proves that it was reset.
    bar->SetOffset({0, 0.9f});
    Tap("Canvas", "LoadingMask/panel_revive/watch");
    WatchVideo();
    EXPECT_EQ(Board().Hp(), 10) << "the song's starting life";
    EXPECT_EQ(analytics->events.back(), (std::pair<std::string, std::string>{"showVideo", "reborn"}));
    EXPECT_FLOAT_EQ(bar->Offset().y, LifeShader::Full);
    EXPECT_EQ(Find("ScaleUI", "life/lifeText")->GetComponent<engine::Text>()->text, "10");
    EXPECT_FALSE(Board().isReviveCount);
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_revive"));
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_restart"));
    EXPECT_FALSE(Notes().getIsPlay()) << "until the continue button";

    // Lets a whole countdown pass with the continue panel open, so that the one started by the old
    // offer would have run out by now.
    StepFor(GameManager::ReviveSeconds);
    EXPECT_EQ(analytics->Count("FailLevel"), 0) << "the countdown of the offer left does nothing";
    Tap("Canvas", "LoadingMask/panel_restart/continue");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
    EXPECT_FALSE(Notes().getIsPlay()) << "the start's countdown first";
    // Three seconds of countdown and one frame for the play to be switched on.
    StepFor(3 + Frame);
    EXPECT_TRUE(Notes().getIsPlay());
    EXPECT_FALSE(engine::GetServices(engine).audio->IsPaused());
}

TEST_F(EndOfPlayTest, TheReviveCountdownWaitsWhileTheVideoIsOnScreen) {
    // With the usual one-second video the reward would come at about 7 s. Five seconds stretch it
    // to 11 s.
    UseAds(5);
    RunOutOfLife();
    StepFor(6);
    Tap("Canvas", "LoadingMask/panel_revive/watch");
    WatchVideo();  // 11 s after the offer opened, counting the video
    EXPECT_EQ(analytics->Count("FailLevel"), 0);
    EXPECT_EQ(Board().Hp(), 10);
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_restart"));
    EXPECT_FALSE(Board().IsGameOver());
}

// The reward and the end of the play can cross. Whichever comes first wins, so a late reward may
// not restore life, reopen a panel or stop the way to the result.
TEST_F(EndOfPlayTest, AReviveRewardAfterThePlayHasEndedChangesNothing) {
    UseAds();
    RunOutOfLife();
    Tap("Canvas", "LoadingMask/panel_revive/watch");
    // Ends the play as failed by a direct call while the video is still pending.
    Board().GameOver(false);  // the countdown ran out before the network reported
    WatchVideo();
    EXPECT_EQ(Board().Hp(), 0);
    EXPECT_EQ(Find("ScaleUI", "life/lifeText")->GetComponent<engine::Text>()->text, "0");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
    EXPECT_TRUE(Showing("Canvas", "gameoverMask/animation_gameover"));
    EXPECT_TRUE(WaitForScene(ResultScene::Name, 5));
    EXPECT_EQ(PlayerLocalData::songStar(), 0);
}

// Closes both kinds of video early. Neither may give life, close its offer or send "showVideo",
// which is sent for a reward alone.
TEST_F(EndOfPlayTest, AVideoClosedEarlyLeavesTheOffersAsTheyWere) {
    UseAds();
    Board().StartCallBack("success");
    Notes().ClickAddHp("yes");
    CloseVideoEarly();
    EXPECT_EQ(Board().Hp(), 10);
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));

    RunOutOfLife();
    Notes().ClickRevive();
    CloseVideoEarly();
    EXPECT_EQ(Board().Hp(), 0);
    EXPECT_TRUE(Board().isReviveCount);
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_revive"));
    EXPECT_EQ(analytics->Count("showVideo"), 0);
    // Part of the countdown was spent before the video closed, so a further full length is sure to
    // pass its end.
    StepFor(GameManager::ReviveSeconds);
    EXPECT_EQ(analytics->Count("FailLevel"), 1) << "the countdown ran on";
}

// UseAds is not called here, so "yes" has no video to show and the offer stays. An unknown answer
// such as "maybe" leaves it too; "no" needs no ads and moves on.
TEST_F(EndOfPlayTest, WithoutAnAdManagerTheOffersStayOpen) {
    Board().StartCallBack("success");
    Notes().ClickAddHp("yes");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    Notes().ClickAddHp("maybe");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    Notes().ClickAddHp("no");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_start"));
}

// A countdown is not cancelled by a revive; it goes on and acts if an offer is open when it ends.
// The second offer is therefore cut short by the first one's countdown, and the second countdown
// then finds the play already over.
TEST_F(EndOfPlayTest, AnEarlierCountdownEndsThePlayDuringALaterReviveOffer) {
    UseAds();
    RunOutOfLife();
    const double firstOffer = engine.GetTime().time;
    // Two seconds here, one of video and three of the start's countdown put the second offer about
    // 6 s after the first.
    StepFor(2);
    Notes().ClickRevive();
    WatchVideo();
    Notes().ClickReviveStart();
    while (!Notes().getIsPlay()) Step();  // the countdown
    // Straight out of life again: the second offer opens with the first countdown still on.
    Board().Hp(0);
    // No frame is stepped in between: setting the life to 0 opens the offer by itself, without a
    // missed note.
    ASSERT_TRUE(Board().isReviveCount);
    while (engine.GetTime().time < firstOffer + GameManager::ReviveSeconds - 0.1) Step();
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_revive"));
    EXPECT_EQ(analytics->Count("FailLevel"), 0);
    StepFor(0.2);
    EXPECT_EQ(analytics->Count("FailLevel"), 1) << "the first countdown has run out";
    EXPECT_FALSE(Showing("Canvas", "LoadingMask"));
    // Long enough for the second countdown to run out as well, which must not send another event.
    StepFor(GameManager::ReviveSeconds);
    EXPECT_EQ(analytics->Count("FailLevel"), 1) << "the play ends once";
}

// The stored combo is the current one when the play ends, not the best. 200 hits followed by a
// miss are recorded as 0, although MaxCombo still gives 200.
TEST_F(EndOfPlayTest, TheRecordHoldsTheComboAtTheEndOfThePlay) {
    std::vector<Row> rows;
    // 200 notes 0.1 s apart, from 3.0 s to 22.9 s, going round lanes 1 to 4. The extra one at 26 s
    // stands clear of them.
    for (int i = 0; i < 200; ++i) rows.push_back({3000.0f + 100.0f * static_cast<float>(i), 1 + i % 4, 1});
    rows.push_back({26000, 2, 1});
    Board().StartCallBack("success");
    Notes().parseJsonData(ChartText(120, 28, rows));
    // Ticked before each step, so its key presses are in place when the frame is judged. The
    // ticking stops at a combo of 200, which leaves the last note to pass.
    AutoPlayer autoplayer(input);
    while (Board().Combo() < 200) {
        autoplayer.Tick();
        Step();
    }
    while (!Notes().checkFlag) Step();  // the last note passes unpressed
    EXPECT_EQ(Board().MaxCombo(), 200);
    EXPECT_EQ(PlayerLocalData::PlayerCombo(), 0);
    EXPECT_EQ(PlayerLocalData::PlayerPerfectCount(), 200);
    EXPECT_EQ(PlayerLocalData::PlayerMissCount(), 1);
    EXPECT_EQ(PlayerLocalData::songStar(), Board().starGetCount());
}

struct Completion {
    const char* name;
    // Zero leads to the full-combo animation, one to the plain completed one.
    int misses;
    const char* shown;
    const char* hidden;
    const char* sound;
};

class CompletedPlayTest : public EndOfPlayTest, public ::testing::WithParamInterface<Completion> {};

// Completes an empty chart with the misses and score set by hand, so the choice of animation rests
// on the miss count alone. It then answers the upload and waits for the result screen.
TEST_P(CompletedPlayTest, ShowsItsAnimationWithItsOwnSoundUploadsTheScoreThenOpensTheResult) {
    const Completion& c = GetParam();
    Play(ChartText(120, 12, {}));
    Board().Miss(c.misses);
    Board().Score(4321);
    RunTo(12);
    while (!Notes().checkFlag) Step();
    EXPECT_EQ(analytics->Count("FinishLevel"), 1);
    EXPECT_TRUE(Showing("animation", c.shown));
    EXPECT_FALSE(Showing("animation", c.hidden));
    EXPECT_EQ(Find("animation", c.shown)->GetComponent<engine::Animator>()->CurrentState(), "Play");
    // The sound files are absent in this fixture, so the log of a failed lookup tells which sound
    // was asked for, and that it was asked for once.
    EXPECT_EQ(log.Count(std::string("Resources: no \"Audio/") + c.sound + "\""), 1);
    EXPECT_TRUE(Notes().getIsPlay()) << "a completed play stays on";

    ASSERT_EQ(Uploads(), 1);
    const engine::HttpRequest& upload = http->sent.back().request;
    // Fields are compared with their order; the score goes out as text.
    EXPECT_EQ(upload.form,
              (engine::HttpRequest::Fields{
                  {"user_id", "57"}, {"song_id", "test01"}, {"action", "0"}, {"point", "4321"}}));
    // Answers the latest request; the step after it lets the game handle the answer.
    http->AnswerOk(http->sent.size() - 1, R"({"head":{"code":200,"msg":"success"},"data":{},"result":{}})");
    Step();
    EXPECT_EQ(log.Count("上传分数成功,id:57,songid:test01"), 1);

    // The animation's end event, then one second.
    ASSERT_TRUE(WaitForScene(ResultScene::Name, 5));
    EXPECT_EQ(PlayerLocalData::PlayerScore(), 4321);
    EXPECT_EQ(PlayerLocalData::PlayerMissCount(), c.misses);
}

INSTANTIATE_TEST_SUITE_P(
    ByMisses, CompletedPlayTest,
    ::testing::Values(Completion{"FullCombo", 0, "animation_fullcombo", "animation_completed", "fullCombo"},
                      Completion{"Completed", 1, "animation_completed", "animation_fullcombo", "completed"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The rate is the next play's; a completed play at it ends as any other but sends no score.
TEST_F(EndOfPlayTest, ACompletedPracticeAtARateUploadsNothing) {
    PlayerLocalData::Rate(0.85);
    engine.LoadScene(GameScene::Name);
    Step();
    Step();
    Play(ChartText(120, 12, {}));
    Board().Score(4321);
    RunTo(12);
    while (!Notes().checkFlag) Step();
    // A practice play still counts as finished; the upload is what it leaves out.
    EXPECT_EQ(analytics->Count("FinishLevel"), 1);
    EXPECT_EQ(Uploads(), 0);
    EXPECT_EQ(log.Count("score of \"test01\" not uploaded: played at a practice rate"), 1);
    ASSERT_TRUE(WaitForScene(ResultScene::Name, 5));
    EXPECT_EQ(PlayerLocalData::PlayerScore(), 4321);
}

TEST_F(EndOfPlayTest, AFailedUploadIsOnlyLogged) {
    Play(ChartText(120, 12, {}));
    RunTo(12);
    while (!Notes().checkFlag) Step();
    ASSERT_EQ(Uploads(), 1);
    EXPECT_EQ(http->sent.back().request.form.back(), (std::pair<std::string, std::string>{"point", "0"}))
        << "a chart never read still uploads its score of 0";
    // The request itself succeeds here. The failure is the code 500 inside the body, so the game
    // has to read the answer's head to notice it.
    http->AnswerOk(http->sent.size() - 1,
                   R"({"head":{"code":500,"msg":"no such user"},"data":{},"result":{}})");
    Step();
    EXPECT_EQ(log.Count("上传分数失败"), 1);
    // The way to the result screen does not depend on the upload's outcome.
    EXPECT_TRUE(WaitForScene(ResultScene::Name, 5));
}

}  // namespace
