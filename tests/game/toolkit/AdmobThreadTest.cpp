// The network raising its events on a thread of its own: the rewarded callback comes on
// that thread, and the game state it leads to is changed only on the main thread, through
// the work queue. Run under ThreadSanitizer too (FOURBEAT_TSAN).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "LogCapture.h"
#include "tests/game/toolkit/AdScene.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;

engine::AdSimulation OwnThread() {
    engine::AdSimulation simulation;
    simulation.videoSeconds = 1;
    simulation.eventsOnOwnThread = true;
    return simulation;
}

// Game state of the kind a reward changes, with the threads that changed it.
struct Wallet {
    int coins = 0;
    std::vector<std::thread::id> changedOn;
    void Add(int amount) {
        coins += amount;
        changedOn.push_back(std::this_thread::get_id());
    }
};

// What a caller does with the reward: note nothing but post the game work.
struct Caller {
    Caller(engine::Engine& engine, Wallet& wallet) : engine(engine), wallet(wallet) {}
    bool Show(TavrentTools::AdmobManager& manager) {
        return manager.ShowRewardedAd([this](bool earned) {
            // Off the main thread: only the thread id and the post happen here.
            std::lock_guard lock(mutex);
            callbackThreads.push_back(std::this_thread::get_id());
            engine.GetWorkQueue().Post([this, earned] { wallet.Add(earned ? 150 : 0); });
        });
    }
    std::vector<std::thread::id> CallbackThreads() {
        std::lock_guard lock(mutex);
        return callbackThreads;
    }

    engine::Engine& engine;
    Wallet& wallet;
    std::mutex mutex;
    std::vector<std::thread::id> callbackThreads;
};

TEST(AdmobThread, RewardCallbackComesOffTheMainThreadAndTheGameChangesOnIt) {
    LogCapture log;
    AdScene scene(OwnThread());
    Wallet wallet;
    Caller caller(*scene.engine, wallet);
    const std::thread::id main = std::this_thread::get_id();
    scene.Frame();
    ASSERT_TRUE(caller.Show(*scene.manager));
    scene.Frame(1);
    scene.network->CloseAd();
    scene.Frame();
    ASSERT_EQ(caller.CallbackThreads().size(), 1u);
    EXPECT_NE(caller.CallbackThreads()[0], main);
    EXPECT_EQ(wallet.coins, 0);  // posted, not yet run
    scene.Frame();
    EXPECT_EQ(wallet.coins, 150);
    EXPECT_THAT(wallet.changedOn, ElementsAre(main));
    scene.Frame();
    EXPECT_TRUE(scene.manager->isAdRewardReceive());  // reloaded at HIGH by the event thread
    EXPECT_EQ(scene.Units(AdScene::Kind::Rewarded).back(), "local-reward-hi");
}

TEST(AdmobThread, LoadingToastIsShownOnTheMainThreadFromTheQueue) {
    engine::AdSimulation simulation = OwnThread();
    simulation.fill["local-reward-hi"] = {.mode = engine::AdFill::Mode::Delay, .seconds = 10};
    AdScene scene(simulation);
    Wallet wallet;
    Caller caller(*scene.engine, wallet);
    EXPECT_FALSE(caller.Show(*scene.manager));
    EXPECT_EQ(scene.ToastText(), "");
    scene.Frame();
    EXPECT_EQ(scene.ToastText(), "video is loading...");
}

// Most frames run on without waiting for the event thread, so the manager's handlers and
// the main thread's calls really overlap; every video shown still calls back exactly once.
TEST(AdmobThread, OverlappingShowsAndEventsStaySound) {
    LogCapture log;
    AdScene scene(OwnThread());
    Wallet wallet;
    Caller caller(*scene.engine, wallet);
    int shown = 0;
    for (int frame = 0; frame < 5000 && shown < 12; ++frame) {
        scene.engine->Step(1.0 / 30);
        if (frame % 4 == 0) scene.network->WaitForEvents();  // lets the event thread keep up
        engine::AdScreen screen = scene.network->Screen();
        const bool videoOn = screen.fullScreen == engine::AdScreen::FullScreen::Rewarded;
        if (screen.rewardEarned || (videoOn && frame % 13 == 0) ||
            screen.fullScreen == engine::AdScreen::FullScreen::Interstitial) {
            scene.network->CloseAd();
            screen = scene.network->Screen();
        }
        // The next video once the last one's answer is in, as a game waits for it: the
        // callback slot holds one callback.
        const bool answered = caller.CallbackThreads().size() == static_cast<std::size_t>(shown);
        if (screen.fullScreen == engine::AdScreen::FullScreen::None && answered)
            shown += caller.Show(*scene.manager);
        scene.manager->isAdRewardReceive();
        if (frame % 5 == 0) scene.manager->ShowInterstitial();
        frame % 2 ? scene.manager->ShowBanner() : scene.manager->HideBanner();
    }
    // Let the last video end and every posted change run.
    for (int frame = 0; frame < 200 && caller.CallbackThreads().size() < static_cast<std::size_t>(shown);
         ++frame) {
        scene.network->CloseAd();
        scene.Frame(1.0 / 30);
    }
    scene.Frames(2);
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(caller.CallbackThreads().size(), static_cast<std::size_t>(shown));
    EXPECT_THAT(caller.CallbackThreads(), Each(::testing::Ne(std::this_thread::get_id())));
    EXPECT_EQ(wallet.changedOn.size(), static_cast<std::size_t>(shown));
    EXPECT_THAT(wallet.changedOn, Each(std::this_thread::get_id()));
}

}  // namespace
