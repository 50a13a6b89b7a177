// The ad manager over the simulated network: background loads, the tier ladders, showing
// and the rewarded callback, with the network raising its events on the main thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "tests/game/toolkit/AdScene.h"

namespace {

using ::testing::ElementsAre;
using Kind = AdScene::Kind;
using TavrentTools::AdmobManager;
using TavrentTools::RewardType;

// Builds a simulation in which the listed units answer as told. A unit not listed gets no entry,
// and the tests count on such a unit filling. If a unit is listed twice, the later entry wins,
// because each one is assigned by key.
engine::AdSimulation Fill(std::initializer_list<std::pair<const char*, engine::AdFill>> units) {
    engine::AdSimulation simulation;
    for (const auto& [unit, fill] : units) simulation.fill[unit] = fill;
    // The tests below are timed against these three seconds: Frame(3) watches a video to its end,
    // and Frame(1) leaves it unfinished.
    simulation.videoSeconds = 3;
    return simulation;
}
const engine::AdFill Never{.mode = engine::AdFill::Mode::Never};
// The load stays under way until this much stepped time has passed. With Delay(1), one ordinary
// frame leaves it pending and a following Frame(1) completes it.
engine::AdFill Delay(double seconds) {
    return {.mode = engine::AdFill::Mode::Delay, .seconds = seconds};
}

// Calls ShowRewardedAd and collects what its callback is given.
struct Rewards {
    // Passes on the manager's own result, so false means no video was started. The callback holds
    // a pointer to this object, which must therefore stay in place until the ad has been closed.
    bool Show(AdmobManager& manager) {
        return manager.ShowRewardedAd([this](bool earned) { given.push_back(earned); });
    }
    // One entry per callback, in order, so a check against a single element also fails if the
    // callback comes twice.
    std::vector<bool> given;
};

TEST(AdmobManager, InitStartsTheNetworkAndLoadsEveryKindAtHigh) {
    LogCapture log;
    // Bringing up the scene already starts the loads. No frame has run yet, so the checks up to
    // the first Frame() see requests without results.
    AdScene scene(Fill({}));
    ASSERT_NE(scene.manager, nullptr);
    EXPECT_EQ(scene.network->AppId(), "local-app-0000000000000000~0000000000");
    EXPECT_TRUE(scene.network->PausesAppWhileShowing());
    EXPECT_THAT(scene.Units(Kind::Banner), ElementsAre("local-banner-hi"));
    EXPECT_THAT(scene.Units(Kind::Interstitial), ElementsAre("local-inter-hi"));
    EXPECT_THAT(scene.Units(Kind::Rewarded), ElementsAre("local-reward-hi"));
    // The flags are still up here because load results arrive only with a frame.
    EXPECT_TRUE(scene.manager->isCachingBanner && scene.manager->isCachingInter &&
                scene.manager->isCachingReward);

    scene.Frame();
    EXPECT_FALSE(scene.manager->isCachingBanner || scene.manager->isCachingInter ||
                 scene.manager->isCachingReward);
    EXPECT_EQ(log.Count("AdmobManager Init"), 1);
    EXPECT_EQ(log.Count("加载banner成功"), 1);
    EXPECT_EQ(log.Count("插页加载成功:"), 1);
    EXPECT_EQ(log.Count("加载视频广告成功:"), 1);
    EXPECT_TRUE(scene.manager->isAdRewardReceive());

    scene.manager->Init();  // a second Init does nothing
    scene.Frame();
    EXPECT_EQ(log.Count("AdmobManager Init"), 1);
    // One load per kind. This also shows that the readiness check above started no extra load
    // while a video was ready.
    EXPECT_EQ(scene.network->Loads().size(), 3u);
}

TEST(AdmobManager, EveryLoadCarriesTheSameRequest) {
    AdScene scene(Fill({}));
    const auto loads = scene.network->Loads();
    ASSERT_EQ(loads.size(), 3u);
    for (const auto& load : loads) {
        const engine::AdRequest& request = load.request;
        // The second device id comes from the settings AdScene installs. ElementsAre checks the
        // order too, so "SIMULATOR" has to come first.
        EXPECT_THAT(request.testDevices, ElementsAre("SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"));
        EXPECT_THAT(request.keywords, ElementsAre("game"));
        EXPECT_EQ(request.gender, engine::AdGender::Unknown);
        EXPECT_EQ(request.birthday, (engine::AdDate{1985, 1, 1}));
        // The optional tells an explicit "false" from a value that was never set, and only the
        // former passes.
        EXPECT_EQ(request.childDirectedTreatment, std::optional<bool>(false));
        EXPECT_EQ(request.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    }
}

TEST(AdmobManager, BannerLoadsHiddenAtTheAdaptiveWidthUntilShown) {
    AdScene scene(Fill({}));
    scene.Frames(3);
    // The banner has finished loading by now, so its absence from the screen shows that loading
    // alone does not display it.
    EXPECT_FALSE(scene.manager->isCachingBanner);
    EXPECT_FALSE(scene.network->Screen().bannerVisible);

    scene.manager->ShowBanner();
    scene.Frame();
    const engine::AdScreen shown = scene.network->Screen();
    EXPECT_TRUE(shown.bannerVisible);
    EXPECT_EQ(shown.bannerUnit, "local-banner-hi");
    EXPECT_EQ(shown.bannerSize.width, 411);  // 1080 layout pixels at 2.625 pixels per dp
    EXPECT_EQ(shown.bannerPosition, engine::AdPosition::Bottom);

    scene.manager->HideBanner();
    scene.Frame();
    EXPECT_FALSE(scene.network->Screen().bannerVisible);
}

TEST(AdmobManager, AdaptiveBannerWidthPrefersTheSafeArea) {
    // The arguments are safe area width, full width and pixels per dp. 1000 / 2.5 = 400, whereas
    // using the full width would have given 432.
    EXPECT_EQ(AdmobManager::AdaptiveBannerWidth(1000, 1080, 2.5f), 400);
    // A safe area width of 0 falls back to the full width: 1080 / 2.625 = 411.43, cut to 411.
    EXPECT_EQ(AdmobManager::AdaptiveBannerWidth(0, 1080, 2.625f), 411);  // truncated
    // With a density of 0 there is nothing to divide by, so the width in pixels comes back
    // unchanged.
    EXPECT_EQ(AdmobManager::AdaptiveBannerWidth(1080, 1080, 0), 1080);
}

TEST(AdmobManager, RewardedVideoWatchedToTheEndCallsBackTrueOnceThenLoadsAtHigh) {
    LogCapture log;
    AdScene scene(Fill({}));
    scene.Frame();
    Rewards rewards;
    ASSERT_TRUE(rewards.Show(*scene.manager));
    // Runs the video for its full length, so the reward is earned while the ad is still open.
    scene.Frame(3);
    EXPECT_EQ(log.Count("视频广告完成播放可以获取奖励 10 coins"), 1);
    EXPECT_TRUE(rewards.given.empty());  // not until the player closes it

    scene.network->CloseAd();
    scene.Frame();
    EXPECT_THAT(rewards.given, ElementsAre(true));
    EXPECT_EQ(log.Count("视频广告关闭"), 1);
    // The close event itself requests the replacement. Its result needs another frame, which is
    // why the loading flag is still up on the next line.
    EXPECT_THAT(scene.Units(Kind::Rewarded), ElementsAre("local-reward-hi", "local-reward-hi"));
    EXPECT_TRUE(scene.manager->isCachingReward);
    // Extra frames give a repeated callback the chance to show itself, and let the replacement
    // finish loading.
    scene.Frames(5);
    EXPECT_THAT(rewards.given, ElementsAre(true));
    EXPECT_TRUE(scene.manager->isAdRewardReceive());

    // The next video closed early pays nothing, whatever the last one earned.
    ASSERT_TRUE(rewards.Show(*scene.manager));
    // One second of three: the reward has not been earned when the ad closes. The earned state
    // must start afresh with each show, or this close would report true again.
    scene.Frame(1);
    scene.network->CloseAd();
    scene.Frame();
    EXPECT_THAT(rewards.given, ElementsAre(true, false));
}

TEST(AdmobManager, RewardedVideoClosedEarlyCallsBackFalseOnceThenLoadsAtHigh) {
    // The video shown came from MID: the replacement still starts again at HIGH.
    AdScene scene(
        Fill({{"local-reward-hi", engine::AdFill{.mode = engine::AdFill::Mode::Fail, .count = 1}}}));
    // The first frame delivers the failure at HIGH and requests MID, and the second delivers MID's
    // fill.
    scene.Frames(2);
    ASSERT_EQ(scene.manager->curRewardType, RewardType::MID);
    Rewards rewards;
    ASSERT_TRUE(rewards.Show(*scene.manager));
    scene.Frame(1);
    scene.network->CloseAd();
    scene.Frame();
    EXPECT_THAT(rewards.given, ElementsAre(false));
    EXPECT_THAT(scene.Units(Kind::Rewarded),
                ElementsAre("local-reward-hi", "local-reward-mid", "local-reward-hi"));
    EXPECT_EQ(scene.manager->curRewardType, RewardType::HIGH);
    // HIGH was set to fail only once, so the replacement load fills this time and a video is ready
    // again.
    scene.Frames(5);
    EXPECT_THAT(rewards.given, ElementsAre(false));
    EXPECT_TRUE(scene.manager->isAdRewardReceive());
}

TEST(AdmobManager, ShowsWhileNothingIsLoadedStartOneLoadAndNeverCallBack) {
    LogCapture log;
    AdScene scene(
        Fill({{"local-reward-hi", Never}, {"local-reward-mid", Never}, {"local-reward-sample", Never}}));
    scene.Frames(5);  // the whole ladder failed: idle
    ASSERT_FALSE(scene.manager->isCachingReward);

    Rewards rewards;
    // The first call finds the kind idle and starts a load at HIGH. The second finds that load
    // under way and starts none, hence four loads in total but two log lines.
    EXPECT_FALSE(rewards.Show(*scene.manager));
    EXPECT_FALSE(rewards.Show(*scene.manager));
    EXPECT_THAT(scene.Units(Kind::Rewarded),
                ElementsAre("local-reward-hi", "local-reward-mid", "local-reward-sample", "local-reward-hi"));
    EXPECT_EQ(log.Count("视频广告还未加载, 尝试加载。。。。"), 2);
    EXPECT_EQ(scene.ToastText(), "");  // posted, not shown yet
    scene.Frames(10);
    EXPECT_EQ(scene.ToastText(), "video is loading...");
    // A refused show is answered by its return value alone, and the callback is not kept for
    // later.
    EXPECT_TRUE(rewards.given.empty());
}

// Every kind walks HIGH -> MID -> LOW on failures, then stays idle: frames and calls that are
// not its own trigger start nothing, and its trigger starts again at HIGH.
struct LadderCase {
    // Becomes part of the test's name, so it must be unique in the suite and made only of
    // characters GoogleTest accepts there.
    const char* name;
    Kind kind;
    // The index is the tier number that the tier function returns: 0, 1 and 2.
    std::array<const char*, 3> units;  // HIGH, MID, LOW
    // Only the start of the message: the test appends the network's "No fill", so the trailing
    // colon and space count.
    const char* failureLog;
    std::function<bool(AdmobManager&)> loading;      // the kind's loading flag
    // May start loads of the other kinds, since the test looks only at this kind's units.
    std::function<void(AdmobManager&)> notATrigger;  // leaves it idle
    std::function<void(AdmobManager&)> trigger;      // back to loading at HIGH
    // Returns an int so that the kinds, which have separate tier enums, can share one test body.
    std::function<int(AdmobManager&)> tier;          // the current tier
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LadderCase. Failure messages then show the case's name instead of raw bytes.
void PrintTo(const LadderCase& c, std::ostream* out) {
    *out << c.name;
}

class AdLadder : public ::testing::TestWithParam<LadderCase> {};

TEST_P(AdLadder, FailuresWalkHighMidLowThenIdleUntilTheKindsTrigger) {
    const LadderCase& c = GetParam();
    LogCapture log;
    // Only this kind's units refuse. The other kinds fill as usual, so their events run alongside
    // without failing.
    AdScene scene(Fill({{c.units[0], Never}, {c.units[1], Never}, {c.units[2], Never}}));
    EXPECT_THAT(scene.Units(c.kind), ElementsAre(c.units[0]));
    scene.Frame();
    EXPECT_THAT(scene.Units(c.kind), ElementsAre(c.units[0], c.units[1]));  // at once, no delay
    EXPECT_EQ(c.tier(*scene.manager), 1);
    EXPECT_TRUE(c.loading(*scene.manager));
    scene.Frame();
    EXPECT_THAT(scene.Units(c.kind), ElementsAre(c.units[0], c.units[1], c.units[2]));
    EXPECT_EQ(c.tier(*scene.manager), 2);
    // Delivers LOW's failure. No tier follows it, so the loading flag goes down instead of a
    // fourth request going out.
    scene.Frame();
    EXPECT_FALSE(c.loading(*scene.manager));
    EXPECT_EQ(log.Count(std::string(c.failureLog) + "No fill"), 3);

    // Half a second of idle frames, to catch a retry driven by time rather than by a call.
    scene.Frames(30);
    c.notATrigger(*scene.manager);
    scene.Frames(3);
    EXPECT_EQ(scene.Units(c.kind).size(), 3u);  // idle: no retry after LOW
    EXPECT_FALSE(c.loading(*scene.manager));

    // No frame runs between the trigger and the next checks, so the request, the tier and the flag
    // must all change within the call itself.
    c.trigger(*scene.manager);
    EXPECT_THAT(scene.Units(c.kind), ElementsAre(c.units[0], c.units[1], c.units[2], c.units[0]));
    EXPECT_EQ(c.tier(*scene.manager), 0);
    EXPECT_TRUE(c.loading(*scene.manager));
    scene.Frame();
    EXPECT_EQ(scene.Units(c.kind).back(), c.units[1]);  // and down the ladder again
}

// For the rows that repeat a kind with a different trigger. Stray calls are already covered by
// that kind's first row.
const auto Nothing = [](AdmobManager&) {};
const auto BannerLoading = [](AdmobManager& m) { return m.isCachingBanner.load(); };
const auto InterLoading = [](AdmobManager& m) { return m.isCachingInter.load(); };
const auto RewardLoading = [](AdmobManager& m) { return m.isCachingReward.load(); };
// The casts here and below rely on the enums counting HIGH, MID, LOW from 0, which the ladder test
// checks as it goes.
const auto BannerTier = [](AdmobManager& m) { return static_cast<int>(m.curBannerType.load()); };
const auto InterTier = [](AdmobManager& m) { return static_cast<int>(m.curInterType.load()); };
const auto RewardTier = [](AdmobManager& m) { return static_cast<int>(m.curRewardType.load()); };
// These must match the ids in AdScene::ShippedIds. The array's size is deduced, so a list without
// exactly three entries would not compile as LadderCase::units.
constexpr std::array BannerUnits{"local-banner-hi", "local-banner-mid", "local-banner-low"};
constexpr std::array InterUnits{"local-inter-hi", "local-inter-mid", "local-inter-low"};
// The LOW unit does not follow the naming of the other kinds, but it is the id the scene's
// settings give.
constexpr std::array RewardUnits{"local-reward-hi", "local-reward-mid", "local-reward-sample"};

INSTANTIATE_TEST_SUITE_P(
    AllKinds, AdLadder,
    ::testing::Values(
        LadderCase{"BannerRequested", Kind::Banner, BannerUnits, "加载banner失败: ", BannerLoading,
                   [](AdmobManager& m) {
                       // Showing a banner is no trigger, unlike showing an interstitial or a
                       // rewarded video: only RequestBanner restarts this ladder.
                       m.ShowBanner();
                       m.HideBanner();
                       m.ShowInterstitial();
                       m.ShowRewardedAd([](bool) {});
                   },
                   [](AdmobManager& m) { m.RequestBanner(); }, BannerTier},
        LadderCase{"InterstitialShown", Kind::Interstitial, InterUnits, "插页加载失败: ", InterLoading,
                   [](AdmobManager& m) {
                       m.ShowBanner();
                       m.ShowRewardedAd([](bool) {});
                   },
                   [](AdmobManager& m) { m.ShowInterstitial(); }, InterTier},
        LadderCase{"InterstitialRequested", Kind::Interstitial, InterUnits, "插页加载失败: ", InterLoading,
                   Nothing, [](AdmobManager& m) { m.RequestInterstitial(); }, InterTier},
        LadderCase{"RewardedShown", Kind::Rewarded, RewardUnits, "加载视频广告失败: ", RewardLoading,
                   [](AdmobManager& m) {
                       m.ShowBanner();
                       m.ShowInterstitial();
                   },
                   [](AdmobManager& m) { EXPECT_FALSE(m.ShowRewardedAd([](bool) { FAIL(); })); }, RewardTier},
        LadderCase{"RewardedChecked", Kind::Rewarded, RewardUnits, "加载视频广告失败: ", RewardLoading,
                   Nothing, [](AdmobManager& m) { EXPECT_FALSE(m.isAdRewardReceive()); }, RewardTier},
        LadderCase{"RewardedRequested", Kind::Rewarded, RewardUnits, "加载视频广告失败: ", RewardLoading,
                   Nothing, [](AdmobManager& m) { m.RequestRewardedAd(); }, RewardTier}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AdmobManager, BannerThatNeverLoadedStaysOffTheScreen) {
    AdScene scene(
        Fill({{"local-banner-hi", Never}, {"local-banner-mid", Never}, {"local-banner-low", Never}}));
    // Enough frames for all three tiers to fail, so ShowBanner finds no banner to put on screen.
    scene.Frames(10);
    scene.manager->ShowBanner();
    scene.Frame();
    EXPECT_FALSE(scene.network->Screen().bannerVisible);
}

TEST(AdmobManager, ShowInterstitialWhileLoadingStartsNoSecondLoad) {
    LogCapture log;
    // The delay outlasts the whole test, so HIGH is still loading at both calls. Each call logs,
    // but neither adds a request.
    AdScene scene(Fill({{"local-inter-hi", Delay(5)}}));
    scene.Frame();
    scene.manager->ShowInterstitial();
    scene.manager->ShowInterstitial();
    EXPECT_EQ(log.Count("插页广告还未加载"), 2);
    EXPECT_THAT(scene.Units(Kind::Interstitial), ElementsAre("local-inter-hi"));
    EXPECT_EQ(scene.network->Screen().fullScreen, engine::AdScreen::FullScreen::None);
}

TEST(AdmobManager, ClosedInterstitialIsReplacedAtHigh) {
    LogCapture log;
    AdScene scene(Fill({{"local-inter-hi", engine::AdFill{.mode = engine::AdFill::Mode::Fail, .count = 1}}}));
    scene.Frames(3);  // HIGH failed once, MID filled
    EXPECT_THAT(scene.Units(Kind::Interstitial), ElementsAre("local-inter-hi", "local-inter-mid"));
    scene.manager->ShowInterstitial();
    scene.Frame();
    EXPECT_EQ(scene.network->Screen().fullScreenUnit, "local-inter-mid");
    scene.network->CloseAd();
    scene.Frame();
    EXPECT_EQ(log.Count("插页关闭: "), 1);
    // Closing requested a new load at HIGH although the ad shown came from MID. The flag drops a
    // frame later, once that load has filled.
    EXPECT_TRUE(scene.manager->isCachingInter);
    EXPECT_EQ(scene.Units(Kind::Interstitial).back(), "local-inter-hi");
    scene.Frame();
    EXPECT_FALSE(scene.manager->isCachingInter);
}

TEST(AdmobManager, TierOutOfRangeIsStoredAndLoadsNothing) {
    AdScene scene(Fill({}));
    // The valid tiers are 0 to 2, so 3 and -1 lie just outside either end. The value is kept, but
    // no unit is requested for it, leaving the three loads from start-up.
    scene.manager->RequestRewardedAd(static_cast<RewardType>(3));
    scene.manager->RequestBanner(static_cast<TavrentTools::BannerType>(-1));
    EXPECT_EQ(static_cast<int>(scene.manager->curRewardType.load()), 3);
    EXPECT_EQ(static_cast<int>(scene.manager->curBannerType.load()), -1);
    EXPECT_EQ(scene.network->Loads().size(), 3u);
}

TEST(AdmobManager, RewardReadinessCheckLoadsWithoutAToast) {
    LogCapture log;
    AdScene scene(Fill({{"local-reward-hi", Delay(1)}}));
    int loaded = 0;
    // Set before the first frame. The delayed HIGH load cannot have finished by then, so its
    // success is sure to be counted.
    scene.manager->loadRewardedAdSuccess = [&] { ++loaded; };
    scene.Frame();
    EXPECT_FALSE(scene.manager->isAdRewardReceive());
    EXPECT_EQ(log.Count("视频广告还未加载,尝试加载......"), 1);
    EXPECT_EQ(scene.Units(Kind::Rewarded).size(), 1u);  // one is under way
    scene.Frame(1);
    EXPECT_TRUE(scene.manager->isAdRewardReceive());
    EXPECT_EQ(loaded, 1);
    // A toast is posted and appears only in a later frame, so these frames are needed before its
    // absence means anything.
    scene.Frames(3);
    EXPECT_EQ(scene.ToastText(), "");
}

TEST(AdmobManager, WithoutANetworkThereAreNoAdsAndNoCrash) {
    LogCapture log;
    // A bare engine instead of AdScene, which would install the simulated network.
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("SDKManager");
    root.AddComponent<TavrentTools::SDKManager>();
    AdmobManager* manager = AdmobManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->ShowRewardedAd([](bool) { FAIL(); }));
    manager->ShowInterstitial();
    manager->ShowBanner();
    // One error covers start-up and all three show calls together, so the calls do not each report
    // the absent network.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
