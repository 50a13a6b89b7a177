// The result screen: the figures, the star evaluation and its unlock sweep, the star
// animation and sounds, the gift countdown and the end state, the rate prompt's schedule.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/player/ratePanel.h"
#include "game/results/RateOffer.h"
#include "tests/game/results/ResultSceneFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Plays are written into PlayerLocalData first, then Open() lets the result scene evaluate them,
// and RunTo() moves the manual clock to the moments the assertions look at. RunTo() counts from
// the opening and only goes forward, so each test checks its times in ascending order. The helpers
// here read what the scene leaves behind: the skeleton's current animation, the captured log, and
// the children of the canvas. The parameterized suites derive from this class, so they share those
// helpers and the fixture's fresh state.
class ResultSceneTest : public ResultSceneFixture {
protected:
    std::string StarAnimation() {
        auto* animation = Find("animation_star")->GetComponent<engine::SkeletonAnimation>();
        // The star animation is looked for on track 1. An empty track gives "", which the tests
        // use as "not started" or "no stars lit".
        auto entry = animation->GetCurrent(1);
        return entry ? entry->animation : "";
    }
    // The tests have no such clip, so each attempt to play it leaves this log line, and counting
    // the lines counts the sounds. The count covers the whole test, so a test that opens the scene
    // repeatedly must compare differences.
    int StarSounds() { return log.Count("Resources: no \"Audio/star\""); }
    // Gives 0 or 1 only, because the lookup returns a single object. A second dialog shows up only
    // by walking the canvas's children.
    int RateDialogs() { return static_cast<int>(engine::Find("Canvas")->Find("ratePanel") != nullptr); }
    int Today() const { return RateOffer::DayOfYear(now); }
};

TEST_F(ResultSceneTest, ShowsTheFiguresOfThePlay) {
    PlayerLocalData::PlayerScore(1234567);
    PlayerLocalData::PlayerPerfectCount(812);
    PlayerLocalData::PlayerCoolCount(31);
    PlayerLocalData::PlayerMissCount(4);
    Open();
    EXPECT_EQ(Text("panel_score/text_result_score"), "1,234,567");
    EXPECT_EQ(Text("panel_score/text_result_perfect"), "812");
    EXPECT_EQ(Text("panel_score/text_result_cool"), "31");
    EXPECT_EQ(Text("panel_score/text_result_miss"), "4");
    EXPECT_EQ(Text("text_song_name"), "Play One");
    EXPECT_EQ(Text("text_artist_name"), "The Testers");
    EXPECT_EQ(Text("RankingMask/Frame/text_songName"), "Play One");
    EXPECT_EQ(Text("RankingMask/Frame/text_diff"), "[hard]");
    EXPECT_FALSE(Showing("RankingMask"));
}

// One play and its expected outcome. The total grows by songStar minus best when that is positive,
// and otherwise stays put.
struct StarCase {
    const char* name;
    int songStar;     // stars of this play
    int best;         // the song's best before
    int totalBefore;  // PlayerStar before
    // With 3 stars now, a best of 1 and 2 before, this is 2 + (3 - 1) = 4.
    int total;        // PlayerStar after
    int bestAfter;
    Strings unlocked;  // newly unlocked, in library order
    // Named after the star count, except that a play with no stars uses "4".
    const char* animation;
};

class StarEvaluationTest : public ResultSceneTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarEvaluationTest, CreditsOnlyAnImprovementAndUnlocksBelowTheNewTotal) {
    const StarCase& c = GetParam();
    PlayerLocalData::songStar(c.songStar);
    PlayerLocalData::setSongStar("play1", c.best);
    PlayerLocalData::PlayerStar(c.totalBefore);
    PlayerLocalData::setSongIsLock("lockD", 1);  // unlocked before: never listed again
    Open();
    EXPECT_EQ(PlayerLocalData::PlayerStar(), c.total);
    EXPECT_EQ(PlayerLocalData::getSongStar("play1"), c.bestAfter);
    EXPECT_EQ(PlayerLocalData::ReadyUnlockList(), c.unlocked);
    for (const std::string& id : c.unlocked) EXPECT_EQ(PlayerLocalData::getSongIsLock(id), 1) << id;
    // A threshold of "0" (lockC) and one that is no number (lockF) must not unlock by stars, even
    // with a total of 7.
    for (const char* id : {"lockC", "lockF"}) EXPECT_EQ(PlayerLocalData::getSongIsLock(id), 0) << id;
    EXPECT_EQ(StarAnimation(), "") << "the animation waits half a second";
    // Three stars sound at 0.5, 0.83 and 1.17 s, so by 1.5 s the last one has been heard.
    RunTo(1.5);
    EXPECT_EQ(StarAnimation(), c.animation);
    EXPECT_EQ(StarSounds(), c.songStar);
}

// The first three cases keep a total of 4 and still list nothing, although lockE needs only 3: the
// sweep belongs to an improvement, not to each visit. In the last case 4 + 3 = 7 lies above the 5,
// 4 and 3 of lockA, lockB and lockE.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarEvaluationTest,
    ::testing::Values(StarCase{"Failed", 0, 2, 4, 4, 2, {}, "4"},
                      StarCase{"EqualBest", 2, 2, 4, 4, 2, {}, "2"},
                      StarCase{"Worse", 1, 3, 4, 4, 3, {}, "1"},
                      // 2 + 2 = 4: lockB's 4 stays locked, lockE's 3 unlocks.
                      StarCase{"OneToThree", 3, 1, 2, 4, 3, {"lockE"}, "3"},
                      StarCase{"SeveralInLibraryOrder", 3, 0, 4, 7, 3, {"lockA", "lockB", "lockE"}, "3"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A play at a practice rate says so, with what it did not earn: its three stars stay dark, the
// star total, the song's best and the locks stay as they were. At 1x all is as ever.
TEST_F(ResultSceneTest, APracticeAtARateSaysItsRateAndEarnsNothing) {
    struct Case {
        double rate;
        const char* note;
        int total;
        int best;
        Strings unlocked;
        const char* animation;
    };
    // The same three-star play over a best of 1 runs at each rate. Only at 1x does the total go
    // from 2 to 4, which unlocks lockE (3) but not lockB (4).
    for (const Case& c :
         {Case{0.85, "at 0.85\xC3\x97  \xC2\xB7  practice: no stars, no unlocks, not uploaded", 2, 1, {}, ""},
          Case{1.5, "at 1.50\xC3\x97  \xC2\xB7  practice: no stars, no unlocks, not uploaded", 2, 1, {}, ""},
          Case{1, "", 4, 3, {"lockE"}, "3"}}) {
        SCOPED_TRACE(c.rate);
        PlayerLocalData::PlayRate(c.rate);
        PlayerLocalData::songStar(3);
        PlayerLocalData::setSongStar("play1", 1);
        PlayerLocalData::PlayerStar(2);
        PlayerLocalData::setSongIsLock("lockD", 1);  // unlocked before
        // The scene is opened three times in one test, so everything an evaluation may change is
        // put back before each case.
        PlayerLocalData::setSongIsLock("lockE", 0);
        PlayerLocalData::ReadyUnlockList().clear();
        const int soundsBefore = StarSounds();
        Open();
        EXPECT_EQ(Text("text_rate"), c.note);
        EXPECT_EQ(PlayerLocalData::PlayerStar(), c.total);
        EXPECT_EQ(PlayerLocalData::getSongStar("play1"), c.best);
        EXPECT_EQ(PlayerLocalData::ReadyUnlockList(), c.unlocked);
        RunTo(1.5);
        EXPECT_EQ(StarAnimation(), c.animation);
        EXPECT_EQ(StarSounds() - soundsBefore, c.rate == 1 ? 3 : 0);
    }
}

TEST_F(ResultSceneTest, ThreeStarsSoundAtAThirdOfASecondApart) {
    PlayerLocalData::songStar(3);
    Open();
    // One frame before the half second nothing may have sounded yet.
    RunTo(0.5 - Frame);
    EXPECT_EQ(StarSounds(), 0);
    const int expected[] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        // Three frames (50 ms) of slack absorb frame rounding, yet stay well short of the next
        // star a third of a second later, so a sound that comes early is caught too.
        RunTo(0.5 + k / 3.0 + 3 * Frame);
        EXPECT_EQ(StarSounds(), expected[k]) << k;
    }
    // The animation starts once, however many stars sound.
    EXPECT_EQ(log.Count("播放星星动画"), 1);
}

TEST_F(ResultSceneTest, TheCountdownRunsFromTenToZeroThenTheEndButtonsShow) {
    PlayerLocalData::showRateDay(Today());  // no rate prompt today
    Open();
    EXPECT_TRUE(Showing("animation_gift"));
    EXPECT_TRUE(Showing("btn_get_bg"));
    EXPECT_FALSE(Showing("btn_close"));
    for (int second = 0; second <= 10; ++second) {
        // Sampling 0.4 s into each second keeps clear of the moment the figure changes: 10 is read
        // at 0.4 s and 0 at 10.4 s. The close button is still hidden at 3.4 s and there at 4.4 s.
        RunTo(second + 0.4);
        EXPECT_EQ(Text("text_timedown"), std::to_string(10 - second)) << second;
        EXPECT_EQ(Showing("btn_close"), second + 0.4 > 3.5) << second;
        EXPECT_FALSE(Showing("btn_restart")) << second;
    }
    auto* particles = engine::Find("gameover_particle")->GetComponent<engine::ParticleEffect>();
    EXPECT_TRUE(particles->IsPlaying());
    // Zero stays up for a full second, so the end state comes at 11 s, not at 10.
    RunTo(11 + 2 * Frame);
    for (const char* gone : {"animation_gift", "btn_get_bg", "text_timedown", "btn_close"})
        EXPECT_FALSE(Showing(gone)) << gone;
    for (const char* shown : {"btn_restart", "btn_home", "btn_AD"}) EXPECT_TRUE(Showing(shown)) << shown;
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(RateDialogs(), 0);
}

struct RateCase {
    const char* name;
    const char* chart;
    std::chrono::system_clock::time_point today;
    int lastDay;  // showRateDay
    bool offered;
};

class RateOfferTest : public ResultSceneTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateOfferTest, TheCountdownsEndOffersTheRatePromptEveryThreeDaysOfTheYearButNeverAfterTheTutorial) {
    const RateCase& c = GetParam();
    // The service clock reads this member at each call, so setting it before Open() is enough to
    // move the scene's date.
    now = c.today;
    PlayerLocalData::chartFileName(c.chart);
    PlayerLocalData::showRateDay(c.lastDay);
    Open();
    RunTo(11 + 2 * Frame);
    EXPECT_EQ(RateDialogs(), c.offered ? 1 : 0);
    // The day is stamped only when the prompt is shown. A visit without one must leave the old
    // day, or the three days would start over.
    EXPECT_EQ(PlayerLocalData::showRateDay(), c.offered ? Today() : c.lastDay);
    if (c.offered) {
        ASSERT_NE(ratePanel::_instance.Get(), nullptr);
        EXPECT_EQ(ratePanel::_instance->type, rateType::RATE);
        EXPECT_TRUE(PlayerLocalData::IsRateShow());
    }
}

// 10 March 2026 is day 69: 69 - 66 = 3 is due, 69 - 67 = 2 is not. The tutorial case would be due
// by far (69 - 0), so only its chart name holds the prompt back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RateOfferTest,
    ::testing::Values(RateCase{"ThreeDays", "Play One-hard", Noon(2026, 3, 10), 66, true},
                      RateCase{"TwoDays", "Play One-hard", Noon(2026, 3, 10), 67, false},
                      // Day 2 minus day 364 is negative: no prompt until day 367 would come.
                      RateCase{"JustAfterANewYear", "Play One-hard", Noon(2027, 1, 2), 364, false},
                      RateCase{"ANewYearLater", "Play One-hard", Noon(2027, 1, 5), 2, true},
                      RateCase{"Tutorial", "Novice Practice-easy", Noon(2026, 3, 10), 0, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ResultSceneTest, ClosingTheOfferEarlyOpensTheRatePromptOnce) {
    // Five days ago, so the prompt is due.
    PlayerLocalData::showRateDay(Today() - 5);
    Open();
    RunTo(3.6);
    ASSERT_TRUE(Showing("btn_close"));
    Tap("btn_close");
    // No frame runs between the tap and these checks, so the button must act within the tap
    // itself.
    for (const char* gone : {"animation_gift", "btn_get_bg", "text_timedown", "btn_close"})
        EXPECT_FALSE(Showing(gone)) << gone;
    EXPECT_TRUE(Showing("btn_restart"));
    EXPECT_EQ(RateDialogs(), 1);
    EXPECT_EQ(PlayerLocalData::showRateDay(), Today());
    // Runs past the moment the untouched countdown would have ended.
    RunTo(11 + 2 * Frame);
    int dialogs = 0;
    engine::GameObject* canvas = engine::Find("Canvas");
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) dialogs += canvas->Child(i)->Name() == "ratePanel";
    EXPECT_EQ(dialogs, 1) << "the countdown's end offers no second one";
}

TEST(RateOffer, DayOfYearAndTheThreeDayRuleAcrossANewYear) {
    // Days count from 1, and a leap year ends on 366.
    EXPECT_EQ(RateOffer::DayOfYear(Noon(2026, 1, 1)), 1);
    EXPECT_EQ(RateOffer::DayOfYear(Noon(2026, 12, 24)), 358);
    EXPECT_EQ(RateOffer::DayOfYear(Noon(2024, 12, 31)), 366);
    struct Case {
        int today;
        int last;
        bool due;
    };
    // Due means today minus last is at least 3. A last day later in the year gives a negative
    // difference, such as 2 - 364, and is not due.
    for (const Case& c : {Case{10, 7, true}, Case{10, 8, false}, Case{10, 0, true}, Case{2, 364, false},
                          Case{300, 364, false}, Case{364, 361, true}, Case{363, 361, false}}) {
        EXPECT_EQ(RateOffer::IsDue(c.today, c.last), c.due) << c.today << " after " << c.last;
    }
}

}  // namespace
