// The result screen's controls: the gift for a rewarded video and its overlay, restart,
// home, the sister game and the ranking panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/SkeletonAnimation.h"
#include "game/common/ToastManager.h"
#include "game/results/RateOffer.h"
#include "game/results/ResultSceneButtonController.h"
#include "tests/game/SimulatedAds.h"
#include "tests/game/results/ResultSceneFixture.h"

namespace {

// Adds simulated video ads to the result scene fixture. Tests that need a video call UseAds before
// Open; the others leave ads empty.
class ResultButtonsTest : public ResultSceneFixture {
protected:
    // Sets the stored rate day to the day of the fixture's clock, before any test body opens the
    // scene.
    ResultButtonsTest() { PlayerLocalData::showRateDay(RateOffer::DayOfYear(now)); }

    // The ads receive Step so that frames can pass during a video of videoSeconds. They use the
    // base fixture's engine, and as a member of this class they are destroyed before it.
    void UseAds(double videoSeconds = 1) {
        ads = std::make_unique<SimulatedAds>(
            engine, [this] { Step(); }, videoSeconds);
    }
    // The result scene must be open, since the search result is dereferenced directly.
    ResultSceneButtonController& Buttons() {
        return *engine::FindObjectOfType<ResultSceneButtonController>();
    }
    std::string Toast() { return engine::Find("toastObject/text_toast")->GetComponent<engine::Text>()->text; }

    std::unique_ptr<SimulatedAds> ads;
};

// The gift is worth 150 coins, 40 to 190, and is paid as soon as the video has been watched. The
// overlay appears later, once the box animation has had time to run, and from then on only a tap
// removes it and brings the end buttons.
TEST_F(ResultButtonsTest, AClaimedGiftGivesCoinsAndItsOverlayHoldsTheScreenUntilTapped) {
    UseAds();
    PlayerLocalData::PlayerCoin(40);
    Open();
    RunTo(2);
    Tap("btn_get_bg");
    ads->Watch();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 190);
    EXPECT_EQ(analytics->events.back(),
              (std::pair<std::string, std::string>{"showVideo", "finish_get_coins"}));
    EXPECT_TRUE(Showing("animation_gift/text_gift_coin"));
    EXPECT_FALSE(Showing("text_timedown"));
    auto* gift = Find("animation_gift")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(gift->GetCurrent(1), nullptr);
    EXPECT_EQ(gift->GetCurrent(1)->animation, "gift2");
    EXPECT_FALSE(Showing("mask_gift")) << "the box opens first";
    RunTo(5);
    EXPECT_TRUE(Showing("mask_gift"));

    RunTo(12);
    EXPECT_TRUE(Showing("mask_gift")) << "the countdown's end leaves the overlay up";
    EXPECT_FALSE(Showing("btn_restart"));
    Tap("mask_gift");
    for (const char* gone : {"mask_gift", "animation_gift", "btn_get_bg", "btn_close"})
        EXPECT_FALSE(Showing(gone)) << gone;
    for (const char* shown : {"btn_restart", "btn_home", "btn_AD"}) EXPECT_TRUE(Showing(shown)) << shown;
}

// The offer is tapped at 7 s and the video lasts 5 s. If the countdown ran during the video it
// would be over at 12 s, since the other tests already find the end buttons at 11.1 s.
TEST_F(ResultButtonsTest, TheGiftCountdownWaitsWhileTheVideoIsOnScreen) {
    UseAds(5);
    PlayerLocalData::PlayerCoin(40);
    Open();
    RunTo(7);
    Tap("btn_get_bg");
    ads->Watch();  // 12 s after the screen opened, counting the video
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 190);
    EXPECT_TRUE(Showing("animation_gift/text_gift_coin"));
    EXPECT_FALSE(Showing("btn_restart")) << "the offer is still on";
    RunTo(12);
    EXPECT_TRUE(Showing("mask_gift"));
}

TEST_F(ResultButtonsTest, AGiftRewardAfterTheOfferHasGonePaysAndLeavesTheEndButtons) {
    UseAds();
    PlayerLocalData::PlayerCoin(40);
    Open();
    Tap("btn_get_bg");
    Buttons().OnClickClose();  // the offer went before the network reported
    ads->Watch();
    // Leaves time for an overlay to appear if the late reward had started one; in the claimed case
    // above it is up by 5 s.
    RunTo(5);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 190);
    EXPECT_FALSE(Showing("mask_gift"));
    for (const char* shown : {"btn_restart", "btn_home", "btn_AD"}) EXPECT_TRUE(Showing(shown)) << shown;
}

// Closing early pays nothing and leaves the offer with its countdown on screen, so the gift can
// still be claimed.
TEST_F(ResultButtonsTest, AGiftVideoClosedEarlyGivesNothing) {
    UseAds();
    PlayerLocalData::PlayerCoin(40);
    Open();
    Tap("btn_get_bg");
    ads->CloseEarly();
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 40);
    EXPECT_TRUE(Showing("btn_get_bg"));
    EXPECT_TRUE(Showing("text_timedown"));
    EXPECT_FALSE(Showing("animation_gift/text_gift_coin"));
}

// One row of the restart table: the chart that was played, the energy before and after the tap,
// and whether the play scene opens.
struct RestartCase {
    const char* name;
    const char* chart;
    int energy;
    int energyAfter;
    bool restarts;
};

class RestartTest : public ResultButtonsTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, RestartTakesOneEnergyUnitExceptForTheTutorial) {
    const RestartCase& c = GetParam();
    PlayerLocalData::chartFileName(c.chart);
    PlayerLocalData::PlayerEnergy(c.energy);
    Open();
    // By 11.1 s the gift offer has run out and the end buttons can be tapped.
    RunTo(11.1);
    Tap("btn_restart");
    Step();
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), c.energyAfter);
    EXPECT_EQ(engine.ActiveSceneName(), c.restarts ? "GameScene" : "ResultScene");
    int plays = 0;
    // The comparison adds 1 for each matching event, so a restart must report exactly one play and
    // a refused one none.
    for (const auto& event : analytics->events)
        plays += event == std::pair<std::string, std::string>{"ClickPlay", "play1"};
    EXPECT_EQ(plays, c.restarts ? 1 : 0);
    if (!c.restarts) {
        EXPECT_TRUE(Showing("EnergyMask/Frame/panel_getEnergyBg")) << "the energy offers open";
    }
}

// Follows one unit of energy through a purchase: 40 coins are taken from 100, energy goes from 0
// to 1, and the retry spends it again. Buying does not restart the song by itself; the offers are
// closed and restart is tapped a second time.
TEST_F(ResultButtonsTest, ARetryWithoutEnergyOffersItAndRetriesOnceBought) {
    PlayerLocalData::PlayerEnergy(0);
    PlayerLocalData::PlayerCoin(100);
    Open();
    RunTo(11.1);
    Tap("btn_restart");
    ASSERT_TRUE(Showing("EnergyMask"));
    Tap("EnergyMask/Frame/panel_getEnergyBg/btn_coin");
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 60);
    EXPECT_EQ(Toast(), "Get Energy!");
    Tap("EnergyMask/Frame/btn_close");
    EXPECT_FALSE(Showing("EnergyMask"));
    Tap("btn_restart");
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 0);
}

// With 0 energy an ordinary chart is refused, with 3 it leaves 2, and the tutorial chart starts
// with 0 and stays there. The names become part of the test names, so they must be unique and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RestartTest,
                         ::testing::Values(RestartCase{"NoEnergy", "Play One-hard", 0, 0, false},
                                           RestartCase{"ThreeEnergy", "Play One-hard", 3, 2, true},
                                           RestartCase{"TutorialIsFree", "Novice Practice-easy", 0, 0, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ResultButtonsTest, HomeOpensTheMainScene) {
    Open();
    RunTo(11.1);
    Tap("btn_home");
    Step();
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
}

// Comparing the whole list of host calls also proves that nothing else was requested.
TEST_F(ResultButtonsTest, TheSisterGamesButtonAsksForItsStorePage) {
    Open();
    RunTo(11.1);
    Tap("btn_AD");
    EXPECT_EQ(host->calls, std::vector<std::string>{
                               "View market://details?id=local.fourbeat.sister in com.android.vending"});
}

// The panel is tried once while the gift countdown is running and again after it has ended.
TEST_F(ResultButtonsTest, TheRankingPanelOpensAndClosesAtAnyTime) {
    Open();
    Tap("img_rank_bg/btn_ranking");
    EXPECT_TRUE(Showing("RankingMask"));
    Tap("RankingMask/Frame/btn_closeRanking");
    EXPECT_FALSE(Showing("RankingMask"));
    RunTo(11.1);
    Tap("img_rank_bg/btn_ranking");
    EXPECT_TRUE(Showing("RankingMask"));
}

}  // namespace
