// The simulated ad network: loads per fill mode, the shown ads' events and overlay, and
// events raised on a thread of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double Frame = 1.0 / 60;

// Runs the simulated network inside a real Engine. Ad events are written down as text in order, so
// a test reads as a list of what the player's app would have been told.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    void Start(AdSimulation simulation) {
        auto made = std::make_unique<SimulatedAdNetwork>(std::move(simulation));
        // The plain pointer is taken before the move: the services in the engine own the network
        // from then on, and the pointer is good only as long as that engine lives.
        network = made.get();
        Services services;
        services.ads = std::move(made);
        engine = std::make_unique<Engine>();
        GetServices(*engine) = std::move(services);
        // Comes last because Initialize hooks into the engine's frames, so the network must
        // already be among its services.
        network->Initialize("app-1");
    }
    // One frame, with every event it raised delivered.
    void Step(double seconds = Frame) {
        engine->Step(seconds);
        // Events may be raised on the network's own thread. Waiting here lets a test read the
        // recorded events without racing that thread.
        network->WaitForEvents();
    }
    // Records the events of an ad object as text.
    template <class Ad>
    void Watch(Ad& ad) {
        ad.onAdLoaded.AddListener([this] { events.push_back("loaded"); });
        ad.onAdFailedToLoad.AddListener(
            [this](const std::string& error) { events.push_back("failed: " + error); });
        ad.onAdOpening.AddListener([this] { events.push_back("opening"); });
        ad.onAdClosed.AddListener([this] { events.push_back("closed"); });
    }
    // A rewarded ad has two events more than the others: the failure to show and the reward.
    void WatchRewarded(RewardedAd& ad) {
        Watch(ad);
        ad.onAdFailedToShow.AddListener(
            [this](const std::string& why) { events.push_back("not shown: " + why); });
        ad.onUserEarnedReward.AddListener([this](const AdReward& reward) {
            // The amount is cut to a whole number so that it reads "10" and not "10.000000".
            events.push_back("earned " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
        });
    }
    // Empties the record as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Calls the button's listeners directly, past the input routing, so it says nothing about
    // whether a click would reach the button. The object must exist, as the result of Find is used
    // unchecked.
    void Press(const char* path) { engine->Find(path)->GetComponent<Button>()->onClick.Invoke(); }

    std::unique_ptr<Engine> engine;
    SimulatedAdNetwork* network = nullptr;
    std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, InitialiseRecordsTheAppAndEveryLoadWithItsRequest) {
    Start({});
    network->SetAppPauseWhileShowing(true);
    auto rewarded = network->CreateRewarded("reward-hi");
    AdRequest request;
    request.keywords = {"game"};
    request.extras = {{"color_bg", "9B30FF"}};
    // No frame is stepped after this: a load is recorded when it is asked for, not when it is
    // answered.
    rewarded->LoadAd(request);

    EXPECT_EQ(network->AppId(), "app-1");
    EXPECT_TRUE(network->PausesAppWhileShowing());
    const auto loads = network->Loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].kind, SimulatedAdNetwork::AdKind::Rewarded);
    EXPECT_EQ(loads[0].unitId, "reward-hi");
    EXPECT_THAT(loads[0].request.keywords, ElementsAre("game"));
    EXPECT_EQ(loads[0].request.extras.at("color_bg"), "9B30FF");
}

TEST_F(SimulatedAdNetworkTest, FillModesDecideEachLoad) {
    AdSimulation simulation;
    simulation.fill["never"] = {.mode = AdFill::Mode::Never};
    simulation.fill["fails-twice"] = {.mode = AdFill::Mode::Fail, .count = 2};
    simulation.fill["slow"] = {.mode = AdFill::Mode::Delay, .seconds = 1};
    Start(simulation);

    // This unit has no entry in the fill map, and such a unit loads.
    auto always = network->CreateInterstitial("always");
    Watch(*always);
    always->LoadAd({});
    // The answer comes with a frame, never from inside LoadAd, so listeners are not called while
    // the caller is still loading.
    EXPECT_FALSE(always->IsLoaded());
    Step();
    EXPECT_TRUE(always->IsLoaded());
    EXPECT_THAT(Take(), ElementsAre("loaded"));

    auto never = network->CreateInterstitial("never");
    Watch(*never);
    never->LoadAd({});
    Step();
    EXPECT_FALSE(never->IsLoaded());
    EXPECT_THAT(Take(), ElementsAre("failed: No fill"));

    auto flaky = network->CreateRewarded("fails-twice");
    Watch(*flaky);
    // With a count of 2, attempts 0 and 1 fail and attempt 2 loads.
    for (int attempt = 0; attempt < 3; ++attempt) {
        flaky->LoadAd({});
        Step();
    }
    EXPECT_THAT(Take(), ElementsAre("failed: No fill", "failed: No fill", "loaded"));

    auto slow = network->CreateRewarded("slow");
    Watch(*slow);
    slow->LoadAd({});
    // 0.5 s and 0.4 s make 0.9 s, still short of the 1 s delay; the next 0.1 s reaches it.
    Step(0.5);
    Step(0.4);
    EXPECT_THAT(Take(), IsEmpty());
    Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("loaded"));
}

TEST_F(SimulatedAdNetworkTest, LoadBeforeInitialiseFails) {
    // Sets the engine up by hand because Start would initialise the network, and here the load
    // must come first.
    auto made = std::make_unique<SimulatedAdNetwork>(AdSimulation{});
    network = made.get();
    Services services;
    services.ads = std::move(made);
    engine = std::make_unique<Engine>();
    GetServices(*engine) = std::move(services);
    auto banner = network->CreateBanner("banner", {320, 50}, AdPosition::Bottom);
    Watch(*banner);
    banner->LoadAd({});
    network->Initialize("app-1");  // hooks the frames; the load was refused before
    Step();
    // The refusal is still delivered as an event, once frames run, and initialising afterwards
    // does not turn it into a load.
    EXPECT_THAT(Take(), ElementsAre("failed: the ad network was not initialised"));
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoWatchedToTheEndEarnsThenClosesOnTheButton) {
    Start({.fill = {}, .videoSeconds = 3});
    auto video = network->CreateRewarded("reward");
    WatchRewarded(*video);
    video->LoadAd({});
    Step();
    video->Show();
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening"));
    EXPECT_FALSE(video->IsLoaded());  // on the screen: used up
    EXPECT_TRUE(engine->Find("AdOverlay/AdRewarded"));
    EXPECT_EQ(engine->Find("AdRewarded/Panel/AdCountdown")->GetComponent<Text>()->text, "Reward in 3");

    // About half of the 3 s is left after this step, and the countdown shows it as the whole
    // number 2.
    Step(1.5);
    EXPECT_EQ(engine->Find("AdRewarded/Panel/AdCountdown")->GetComponent<Text>()->text, "Reward in 2");
    Step(1.5);
    EXPECT_THAT(Take(), ElementsAre("earned 10 coins"));
    EXPECT_EQ(engine->Find("AdRewarded/Panel/AdCountdown")->GetComponent<Text>()->text, "Reward earned");
    // Five more seconds on the screen bring neither a second reward nor a close: only the button
    // ends the ad.
    Step(5);
    EXPECT_THAT(Take(), IsEmpty());  // the player has not closed it yet

    Press("AdRewarded/AdClose");
    Step();
    EXPECT_THAT(Take(), ElementsAre("closed"));
    EXPECT_FALSE(engine->Find("AdOverlay/AdRewarded"));
    EXPECT_EQ(network->Screen().fullScreen, AdScreen::FullScreen::None);
}

TEST_F(SimulatedAdNetworkTest, AnAdOnScreenHoldsGameTimeOnlyForAnAppThatAskedToPause) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause);
        // Start makes the new engine before its assignment lets go of the old one, so without this
        // reset two would be alive together in the second round.
        engine.reset();  // one engine at a time
        Start({.fill = {}, .videoSeconds = 3});
        network->SetAppPauseWhileShowing(pause);
        auto video = network->CreateRewarded("reward");
        WatchRewarded(*video);
        video->LoadAd({});
        Step();
        video->Show();
        Step();  // on the screen from here
        // Read after the frame that opened the ad, so that frame's own time is not counted in the
        // differences below.
        const double shownAt = engine->GetTime().time;
        Step(1);
        Step(2);  // watched to the end, real time running on
        EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "earned 10 coins"));
        // The video ran its 3 s in both rounds, as the reward shows; game time moved by 0 s when
        // held and by 3 s when not.
        EXPECT_NEAR(engine->GetTime().time - shownAt, pause ? 0 : 3, 1e-9);
        network->CloseAd();
        Step();
        Step(0.5);
        // The frame that handles the close is still held, so a pausing app gains only the 0.5 s
        // after it. The other one has 3 s, that frame and 0.5 s.
        EXPECT_NEAR(engine->GetTime().time - shownAt, pause ? 0.5 : 3.5 + Frame, 1e-9)
            << "runs after the close";
        EXPECT_FALSE(engine->GameTimeHeld());
        EXPECT_THAT(Take(), ElementsAre("closed"));
    }
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoClosedEarlyEarnsNothing) {
    Start({.fill = {}, .videoSeconds = 3});
    auto video = network->CreateRewarded("reward");
    WatchRewarded(*video);
    video->LoadAd({});
    Step();
    video->Show();
    // 2 s of the 3 s video are watched before the close. The 5 s stepped afterwards run past the
    // moment the reward would have come, to show that it does not come late.
    Step(2);
    network->CloseAd();
    Step(5);
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "closed"));
}

TEST_F(SimulatedAdNetworkTest, ShowWithoutALoadedVideoOrOverAnotherAdFailsToShow) {
    Start({});
    auto first = network->CreateRewarded("a");
    auto second = network->CreateRewarded("b");
    WatchRewarded(*first);
    // Showing a rewarded ad that is not loaded is reported through onAdFailedToShow.
    first->Show();
    Step();
    EXPECT_THAT(Take(), ElementsAre("not shown: the ad is not loaded"));

    first->LoadAd({});
    second->LoadAd({});
    Step();
    // Only the first ad is watched, so the second one's loading and opening leave no entries. The
    // single "loaded" below belongs to the first ad, which stays loaded but cannot cover the
    // other.
    second->Show();
    first->Show();
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "not shown: another ad is on the screen"));
    EXPECT_EQ(network->Screen().fullScreenUnit, "b");
}

TEST_F(SimulatedAdNetworkTest, InterstitialShowsWithACloseButton) {
    Start({});
    auto ad = network->CreateInterstitial("inter");
    Watch(*ad);
    ad->Show();  // not loaded: nothing
    ad->LoadAd({});
    Step();
    ad->Show();
    Step();
    EXPECT_TRUE(engine->Find("AdOverlay/AdInterstitial"));
    Press("AdInterstitial/AdClose");
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "closed"));
    EXPECT_FALSE(engine->Find("AdOverlay/AdInterstitial"));
}

TEST_F(SimulatedAdNetworkTest, BannerStripShowsWhenLoadedAndNotHidden) {
    Start({});
    auto banner = network->CreateBanner("banner", {411, 64}, AdPosition::Bottom);
    Watch(*banner);
    banner->onAdLeavingApplication.AddListener([this] { events.push_back("leaving"); });
    banner->LoadAd({});
    // Hiding does not cancel the load under way: "loaded" is still recorded, but no strip is built
    // until Show.
    banner->Hide();
    Step();
    EXPECT_FALSE(network->Screen().bannerVisible);
    EXPECT_FALSE(engine->Find("AdOverlay/AdBanner"));

    banner->Show();
    Step();
    EXPECT_TRUE(network->Screen().bannerVisible);
    EXPECT_EQ(network->Screen().bannerSize, (AdSize{411, 64}));
    ASSERT_TRUE(engine->Find("AdOverlay/AdBanner"));
    // One click on the banner raises opening, leaving and closed in a row, and the banner itself
    // stays loaded.
    Press("AdOverlay/AdBanner");
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "leaving", "closed"));

    banner->Destroy();
    // A destroyed banner ignores a new load: no strip comes back and no event is raised.
    banner->LoadAd({});
    Step();
    EXPECT_FALSE(engine->Find("AdOverlay/AdBanner"));
    EXPECT_THAT(Take(), IsEmpty());
}

// The player's mouse, through the same input routing as the game: the close buttons and the
// banner answer clicks, and the ad's backdrop keeps them from the scene's own button below.
TEST_F(SimulatedAdNetworkTest, PlayerUsesTheOverlayWithTheMouse) {
    Start({.fill = {}, .videoSeconds = 2});
    InputRouter router(*engine);
    // The pointer is moved first, then pressed and released on the same spot, as a real mouse does
    // it.
    const auto click = [&router](Vec2 at) {
        router.PointerMove(InputRouter::MousePointer, at);
        router.PointerDown(InputRouter::MousePointer, at);
        router.PointerUp(InputRouter::MousePointer, at);
    };
    // A button over the whole screen lies below the ads, so a click that an ad lets through is
    // counted.
    GameObject& play = engine->CreateObject("Play");
    play.AddComponent<Image>();
    RectTransform::Of(play).StretchToParent();
    int sceneClicks = 0;
    play.AddComponent<Button>().onClick.AddListener([&] { ++sceneClicks; });
    // The y axis points up: 1825 is near the top edge and 60 near the bottom.
    const Vec2 middle{540, 960};
    const Vec2 closeButton{930, 1825};  // top right
    const Vec2 bannerStrip{540, 60};    // bottom

    auto video = network->CreateRewarded("reward");
    WatchRewarded(*video);
    video->LoadAd({});
    Step();
    video->Show();
    Step();
    // Both clicks land on the backdrop, one in the middle and one near a corner, and neither may
    // close the ad or reach the scene.
    click(middle);
    click({100, 100});
    Step();
    EXPECT_EQ(network->Screen().fullScreen, AdScreen::FullScreen::Rewarded);
    click(closeButton);
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "closed"));  // early: no reward
    EXPECT_EQ(network->Screen().fullScreen, AdScreen::FullScreen::None);

    auto interstitial = network->CreateInterstitial("inter");
    Watch(*interstitial);
    interstitial->LoadAd({});
    Step();
    interstitial->Show();
    Step();
    click(middle);
    click(closeButton);
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "closed"));

    auto banner = network->CreateBanner("banner", {411, 64}, AdPosition::Bottom);
    Watch(*banner);
    banner->LoadAd({});
    Step();
    click(bannerStrip);
    Step();
    // The list has no "leaving" because Watch does not listen for it.
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "closed"));
    // Covers all clicks made so far, on both full screen ads and on the banner.
    EXPECT_EQ(sceneClicks, 0);
    click(middle);  // nothing on the screen over the scene now
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(SimulatedAdNetworkTest, AdaptiveBannerIsASixthOfTheWidthWithinPhoneSizes) {
    Start({});
    // 64 is a little under a sixth of 411, which would be 68.5. A sixth of 200 is about 33 and the
    // answer is 50; a sixth of 900 is 150 and the answer is 90. No width gives an empty size.
    EXPECT_EQ(network->AnchoredAdaptiveBannerSize(411), (AdSize{411, 64}));
    EXPECT_EQ(network->AnchoredAdaptiveBannerSize(200), (AdSize{200, 50}));
    EXPECT_EQ(network->AnchoredAdaptiveBannerSize(900), (AdSize{900, 90}));
    EXPECT_EQ(network->AnchoredAdaptiveBannerSize(0), (AdSize{}));
}

TEST_F(SimulatedAdNetworkTest, EventsOnOwnThreadArriveOffTheMainThreadInOrder) {
    Start({.fill = {}, .videoSeconds = 1, .eventsOnOwnThread = true});
    std::vector<std::thread::id> threads;
    auto video = network->CreateRewarded("reward");
    WatchRewarded(*video);
    // These listeners run on the network's thread and write to a local vector. It is read only
    // after Step has waited for the events.
    video->onAdLoaded.AddListener([&] { threads.push_back(std::this_thread::get_id()); });
    video->onAdClosed.AddListener([&] { threads.push_back(std::this_thread::get_id()); });
    video->LoadAd({});
    Step();
    video->Show();
    Step(1);
    network->CloseAd();
    Step();
    EXPECT_THAT(Take(), ElementsAre("loaded", "opening", "earned 10 coins", "closed"));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    // Loading and closing arrive on one and the same thread, which is what keeps the events in
    // order.
    EXPECT_EQ(threads[0], threads[1]);
}

TEST_F(SimulatedAdNetworkTest, QuittingStopsTheEventsWithLoadsUnanswered) {
    Start({.fill = {}, .videoSeconds = 5, .eventsOnOwnThread = true});
    auto video = network->CreateRewarded("reward");
    WatchRewarded(*video);
    video->LoadAd({});
    // The load is still unanswered when the engine quits. The step after it must neither deliver
    // the answer nor hang waiting for one.
    engine->Quit();
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace engine
