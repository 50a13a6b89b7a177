/*
 * Steps the play scene frame by frame and checks what happens on which frame: when notes spawn,
 * what a pause holds still, when the end of the song is reported and when a used note head may
 * serve again. A test hands over a chart, advances track time with single steps or runs to a given
 * moment, then reads the row index, the lanes' lists, the pools and the board. Settings such as
 * the player's timing are written before the chart is played. The countdown, loading and extra
 * life tests work on the scene before a play has begun.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "game/gameplay/LaneKeys.h"

namespace {

using SchedulerTest = PlayFixture;

// The cases put a spawn 2.5 s ahead of the note's shifted arrival: with a timing of 500 the note
// at 10000 ms arrives at 10.5 s and is due at 8.0 s, with -1000 it arrives at 9.0 s and is due at
// 6.5 s.
struct SpawnCase {
    int timing;       // PlayerTiming, ms
    double earliest;  // track time from which a note at 10000 ms is due, s
};

class SpawnTimingTest : public PlayFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTimingTest, ANoteAppearsInTheFirstFrameItIsDue) {
    PlayerLocalData::PlayerTiming(GetParam().timing);
    Play(ChartText(120, 30, {{10000, 2, 1}}));
    // Keeps the track time of the frame before the spawn, so that the two checks below bracket the
    // due time: the previous frame was still short of it, this one has reached it.
    double before = Notes().GetTrackTime();
    while (!First(2)) {
        before = Notes().GetTrackTime();
        Step();
    }
    double at = Notes().GetTrackTime();
    EXPECT_LT(before, GetParam().earliest);
    EXPECT_GE(at + 1e-9, GetParam().earliest);
    EXPECT_EQ(First(2)->Name(), "Note0");
}

INSTANTIATE_TEST_SUITE_P(Timing, SpawnTimingTest,
                         ::testing::Values(SpawnCase{0, 7.5}, SpawnCase{500, 8.0}, SpawnCase{-1000, 6.5}));

// All three rows are due at 3.0 - 2.5 = 0.5 s, yet the index moves on by one a frame, so notes of
// a chord appear on successive frames.
TEST_F(SchedulerTest, OneNotePerFrameInChartOrder) {
    Play(ChartText(120, 30, {{3000, 1, 1}, {3000, 2, 1}, {3000, 3, 1}}));
    RunTo(0.5);
    EXPECT_EQ(Notes().timeIndex, 1);
    Step();
    EXPECT_EQ(Notes().timeIndex, 2);
    Step();
    EXPECT_EQ(Notes().timeIndex, 3);
    EXPECT_NE(First(3), nullptr);
}

// The chart's type 4 is stored as 3, the type the head carries, while the body is a separate
// object of type 5 under the lane. Lanes count from 1 in the chart and from 0 in the lists, hence
// index 2 for lane 3.
TEST_F(SchedulerTest, TypeFourBecomesAHoldWithBodyAndTail) {
    Play(ChartText(120, 30, {{4000, 3, 4, 2}}));
    RunTo(1.6);
    engine::GameObject* head = First(3);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Notes().noteTypeList[0], 3);
    EXPECT_EQ(head->GetComponent<NoteObject>()->NoteType(), 3);
    engine::GameObject* lane = Notes().pathList[2];
    engine::GameObject* body = lane->Find("HoldBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<NoteObject>()->NoteType(), 5);
    // 2 beats at 120 bpm: 1 s, times the 32 units per second the notes travel.
    EXPECT_FLOAT_EQ(body->transform().localScale.z, 32);
    EXPECT_NE(body->Find("HoldTail"), nullptr);
    EXPECT_EQ(Notes().getNoteList()[2].size(), 1u) << "a body is not listed";
}

// The second note is due at 3.4 - 2.5 = 0.9 s. The pause at 0.8 s comes just before that, so a
// scheduler that ran on during the 120 paused frames would spawn it.
TEST_F(SchedulerTest, NothingSpawnsOrMovesWhilePaused) {
    Play(ChartText(120, 30, {{3000, 1, 1}, {3400, 2, 1}}));
    RunTo(0.8);  // the first note rides its target by now
    engine::GameObject* first = First(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(First(2), nullptr);
    float z = Z(first);
    float fill = Notes().progressTime->fillAmount;

    Notes().PauseMusic();
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(First(2), nullptr) << "no spawn while paused";
    EXPECT_FLOAT_EQ(Z(first), z) << "no motion while paused";
    EXPECT_FLOAT_EQ(Notes().progressTime->fillAmount, fill);

    Notes().ResumeMusic();
    RunTo(0.95);
    EXPECT_NE(First(2), nullptr) << "the next due note follows";
    EXPECT_LT(Z(first), z);
    EXPECT_GT(Notes().progressTime->fillAmount, fill);
}

// A song of 8 s is reported as ended at 10 s of track time and one of 100 s at 100 s: a short
// song's end waits until 10 s.
struct EndCase {
    float songSeconds;
    double endsAt;  // track time of the reported end, at least
};

class EndOfSongTest : public PlayFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfSongTest, TheEndIsReportedOnceAndNotBeforeTheArming) {
    Play(ChartText(120, GetParam().songSeconds, {}));
    double before = 0;
    while (!Notes().checkFlag) {
        before = Notes().GetTrackTime();
        Step();
    }
    EXPECT_LT(before, GetParam().endsAt);
    EXPECT_GE(Notes().GetTrackTime() + 1e-9, GetParam().endsAt);
    EXPECT_LT(Notes().GetTrackTime(), GetParam().endsAt + 2 * Frame);
    // Steps on well after the report, since a repeated one would show only in later frames.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(analytics->Count("FinishLevel"), 1);
    EXPECT_TRUE(Notes().getIsPlay()) << "the loop runs on until the scene is left";
}

INSTANTIATE_TEST_SUITE_P(Songs, EndOfSongTest, ::testing::Values(EndCase{8, 10}, EndCase{100, 100}));

// The first note is hit and the second let pass, so the miss at the end has put the combo back to
// 0 by the time the record is written.
TEST_F(SchedulerTest, TheEndWritesTheLastPlayIntoTheRecord) {
    Play(ChartText(120, 12, {{3000, 1, 1}, {4000, 2, 1}}));
    PressOnTime(1);
    while (!Notes().checkFlag) Step();
    EXPECT_EQ(PlayerLocalData::PlayerPerfectCount(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerMissCount(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerCombo(), 0) << "the combo at the end, not the longest";
    EXPECT_EQ(PlayerLocalData::PlayerScore(), Board().Score());
    EXPECT_EQ(PlayerLocalData::songStar(), Board().starGetCount());
}

TEST_F(SchedulerTest, TheCountdownPlaysTimeOneTwiceThenTimeTwoASecondApart) {
    // The test has no sound files: each request is logged with the name it asked for.
    std::vector<std::pair<std::string, double>> sounds;
    // The observer holds a reference to the local list, so it is removed before the first
    // assertion, which could leave the test early and let a later log message reach a dead list.
    int observer = engine::AddLogObserver([&](engine::LogLevel, std::string_view message) {
        for (const char* name : {"Audio/time1", "Audio/time2"}) {
            if (message.find(name) != std::string_view::npos)
                sounds.emplace_back(name, engine.GetTime().time);
        }
    });
    Notes().parseJsonData(ChartText(120, 30, {}));
    double start = engine.GetTime().time;
    Notes().StartMusic();
    while (!Notes().isPlay) Step();
    engine::RemoveLogObserver(observer);

    ASSERT_EQ(sounds.size(), 3u);
    const char* names[] = {"Audio/time1", "Audio/time1", "Audio/time2"};
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].first, names[i]);
        // The sounds fall at 0, 1 and 2 s after the start, each allowed one frame of delay.
        EXPECT_NEAR(sounds[i].second - start, static_cast<double>(i), Frame + 1e-9) << i;
    }
    EXPECT_NEAR(Notes().Clock().startTime, NoteManager::AudioClockNow(), 1e-9) << "the music starts now";
}

// Neither a chart nor music is supplied here, so passing time alone has to replace the loading
// panel with the failure panel.
TEST_F(SchedulerTest, TheWatchdogReportsAStalledLoading) {
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_nowloading"));
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    for (int i = 0; i < 15 * 60 + 2; ++i) Step();
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_nowloading"));
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_failed")) << "no music, no chart: the watchdog fails it";
}

// Refusing the offer must close its own panel and leave the start panel, opened by the success
// callback, as it was.
TEST_F(SchedulerTest, TheExtraLifeOfferSaysNo) {
    Board().StartCallBack("success");
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_start"));
    engine::GameObject* no = Find("Canvas", "LoadingMask/panel_AddHP/no");
    ASSERT_NE(no, nullptr);
    Notes().ClickAddHp("no");
    EXPECT_FALSE(Showing("Canvas", "LoadingMask/panel_AddHP"));
    EXPECT_TRUE(Showing("Canvas", "LoadingMask/panel_start"));
}

}  // namespace

namespace {

TEST_F(SchedulerTest, AHeadParkedThisFrameIsNotReusedBeforeItLeavesTheVolume) {
    Play(ChartText(120, 30, {{3000, 1, 1}, {5500, 1, 1}}));
    while (!First(1)) Step();
    engine::GameObject* hit = First(1);
    while (Z(hit) - GameScene::JudgeCentreZ > play::LaneRules::BaseLaneSpeed * Frame / 2) Step();
    LaneKeys(input).Press(1);
    ASSERT_EQ(Notes().notePool[0].size(), 1u);
    Notes().createNote(1, 1);  // the next note of the lane becomes due in the same frame
    // The second row, due at 5.5 - 2.5 = 3.0 s, has just been created by hand; moving the index
    // past it keeps the scheduler from spawning it again.
    Notes().timeIndex = 2;
    Step();
    EXPECT_EQ(Board().Miss(), 0);
    EXPECT_NE(First(1), hit) << "a new head was made";
    EXPECT_EQ(Notes().notePool[0].front(), hit) << "the parked one waits for the next spawn";
}

}  // namespace

namespace {

TEST_F(SchedulerTest, AHeadReusedTheFrameAfterItsMissIsShownAndHitLikeAnyOther) {
    // A pair per lane: a note let pass, then the lane's next note due to spawn from its exit
    // from the volume on, 10 ms later on each lane, so that on some lanes it spawns in the very
    // next frame and takes the head just parked. Its jump from the line is no path through the
    // volume: it stays on the lane until pressed.
    const float exitMs = (GameScene::JudgeDepth / 2 + 0.5f) / play::LaneRules::BaseLaneSpeed * 1000;
    std::vector<Row> rows;
    std::vector<float> nextTimes;
    for (int lane = 1; lane <= 4; ++lane) {
        const float missed = 3000 + 6000.0f * static_cast<float>(lane - 1);
        // With a lead of 2500 ms and an exit 109.4 ms after arrival, lane 1's second note is at
        // 5609.4 ms and so due at 3109.4 ms, just as the first leaves. The 6000 ms between lanes
        // lets one pair finish before the next arrives.
        nextTimes.push_back(missed + play::LaneRules::BaseSpawnLeadMs + exitMs +
                            10.0f * static_cast<float>(lane - 1));
        rows.push_back({missed, lane, 1});
        rows.push_back({nextTimes.back(), lane, 1});
    }
    Play(ChartText(120, 30, rows));
    int reusedTheNextFrame = 0;
    for (int lane = 1; lane <= 4; ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        while (!First(lane)) Step();
        engine::GameObject* missed = First(lane);
        const int misses = Board().Miss();
        while (Board().Miss() == misses) Step();
        // The miss has parked the head in the step just taken; one more step gives the scheduler
        // its first chance to take it again, and the same pointer in the lane's list shows that it
        // did.
        Step();
        if (First(lane) == missed) ++reusedTheNextFrame;
        // At 0.2 s before its arrival the next note is still short of the volume, so a second miss
        // by now could only come from the head's jump back to the start.
        RunTo(nextTimes[static_cast<std::size_t>(lane - 1)] / 1000 - 0.2);
        EXPECT_EQ(Board().Miss(), misses + 1) << "only the note let pass is missed";
        // Records the failure and goes on to the next lane, as there is no note here to press.
        if (!First(lane)) {
            ADD_FAILURE() << "the next note vanished";
            continue;
        }
        const int perfect = Board().Perfect();
        PressOnTime(lane);
        EXPECT_EQ(Board().Perfect(), perfect + 1) << "the next note is there to be hit";
    }
    // Guards the test itself: if no lane had reused its head in the next frame, the checks above
    // would pass without touching the case.
    EXPECT_GT(reusedTheNextFrame, 0) << "the chart reaches the case";
}

}  // namespace
