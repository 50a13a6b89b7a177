// The video bridge: one manager kept across scenes, and the host's ready report loading the
// chosen song's video only during a play.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeNativeHost.h"
#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/HostMessage.h"
#include "engine/platform/Services.h"
#include "engine/services/Analytics.h"
#include "engine/services/MemoryPreferences.h"
#include "game/library/YoutubeManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

// Keeps just the names of the events and drops their values. The pointer has no default and is
// used unchecked, so it must be set before the first Event call, as Services() does.
struct Events : engine::Analytics {
    void Start(std::string_view, std::string_view) override {}
    void SetLogEnabled(bool) override {}
    void BeginPage(std::string_view) override {}
    void Event(std::string_view name, std::string_view) override { sent->push_back(std::string(name)); }
    std::vector<std::string>* sent;
};

class YoutubeManagerTest : public testing::Test {
protected:
    YoutubeManagerTest() {
        engine::GetServices(engine) = Services();
        // Each of the three scenes creates its own YoutubeManager, so every load after the first
        // brings a duplicate that has to give way.
        for (const char* scene : {"MainScene", "GameScene", "ResultScene"})
            engine.RegisterScene(
                scene, [] { engine::CreateObject("YoutubeManager").AddComponent<YoutubeManager>(); });
        PlayerLocalData::videoID("vid42");
    }
    engine::Services Services() {
        engine::Services services;
        services.host = host;
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        auto analytics = std::make_unique<Events>();
        analytics->sent = &events;
        services.analytics = std::move(analytics);
        return services;
    }
    void Open(const char* scene) {
        engine.LoadScene(scene);
        engine.Step(1.0 / 60);
        engine.Step(1.0 / 60);
    }
    // The report is addressed by object name, as the host does it. A failed ASSERT here leaves
    // just this helper, and the calling test runs on.
    void Ready() { ASSERT_TRUE(engine::SendMessage(engine, "YoutubeManager", "ReadyCallBack", "")); }

    // Members are destroyed in reverse order, so the engine goes first. The analytics service it
    // holds points into events, which must therefore stay declared above it.
    LogCapture log;
    std::shared_ptr<FakeNativeHost> host = std::make_shared<FakeNativeHost>();
    std::vector<std::string> events;
    engine::Engine engine;
};

TEST_F(YoutubeManagerTest, AReadyReportOutsideAPlaySendsOnlyTheEvent) {
    for (const char* scene : {"MainScene", "ResultScene"}) {
        Open(scene);
        Ready();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"VideoPlugin", "VideoPlugin"}));
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(YoutubeManagerTest, AReadyReportDuringAPlayLoadsTheSongsVideoFromTheStart) {
    Open("GameScene");
    Ready();
    EXPECT_EQ(events, std::vector<std::string>{"VideoPlugin"});
    // The whole list is compared, so a missing, extra or reordered call fails: load, then play,
    // then seek to 0.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Call loadVideo(\"vid42\")", "Call playVideo()",
                                                     "Call seekToPlay(0.000000)"}));
}

TEST_F(YoutubeManagerTest, TheFirstManagerStaysAcrossScenesAndLaterOnesGo) {
    Open("MainScene");
    YoutubeManager* first = YoutubeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().IsPersistent());
    Open("GameScene");
    Open("ResultScene");
    EXPECT_EQ(YoutubeManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectOfType<YoutubeManager>(), first);
    Ready();
    // Three scenes were opened and one report sent. A single event shows that one manager answered
    // it and no duplicate was left listening.
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
