#pragma once
// The real "ResultScene" under manual clocks after a play of "play1" (the first of a small
// library of star-locked songs): a null audio output, recorded analytics, the input router
// for taps, a wall clock the test sets, and "GameScene" and "MainScene" registered so that
// a scene change shows.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeNativeHost.h"
#include "LogCapture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/MediaLayer.h"
#include "engine/platform/Services.h"
#include "engine/services/Analytics.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ResultScene.h"
#include "tests/game/CanvasLookup.h"

class EventLog : public engine::Analytics {
public:
    void Start(std::string_view, std::string_view) override {}
    void SetLogEnabled(bool) override {}
    void BeginPage(std::string_view) override {}
    void Event(std::string_view name, std::string_view value) override {
        events.emplace_back(std::string(name), std::string(value));
    }
    std::vector<std::pair<std::string, std::string>> events;
};

// Noon of a day in local time.
inline std::chrono::system_clock::time_point Noon(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class ResultSceneFixture : public ::testing::Test, public CanvasLookup {
protected:
    static constexpr double Frame = 1.0 / 60;

    ResultSceneFixture() : input(engine), media(engine, nullptr, nullptr) {
        engine::GetServices(engine) = MakeServices(
            analytics, [this] { return now; }, host);
        FillLibrary(SongLibManager::getInstance());
        PlayerLocalData::songID("play1");
        PlayerLocalData::chartFileName("Play One-hard");
        PlayerLocalData::songStar(0);
        PlayerLocalData::ReadyUnlockList().clear();
        PlayerLocalData::IsRateShow(false);
        PlayerLocalData::PlayRate(1);
        ResultScene::Register(engine);
        GameScene::Register(engine);
        engine.RegisterScene("MainScene", [] {});
    }

    // Song ids, star thresholds and artists of the library, in its order.
    static void FillLibrary(SongLibManager& library) {
        library.songIDList = {"play1", "lockA", "lockB", "lockC", "lockD", "lockE", "lockF"};
        library.unlockStarList = {"0", "5", "4", "0", "2", "3", "x"};
        library.songNameList.clear();
        library.artistNameList.clear();
        library.difficultyList.clear();
        for (const std::string& id : library.songIDList) {
            library.songNameList.push_back(id == "play1" ? "Play One" : "Song " + id);
            library.artistNameList.push_back(id == "play1" ? "The Testers" : "Someone");
            library.difficultyList.push_back("hard");
        }
    }

    static engine::Services MakeServices(EventLog*& analytics,
                                         std::function<std::chrono::system_clock::time_point()> clock,
                                         std::shared_ptr<engine::NativeHost> host) {
        engine::Services services;
        services.host = std::move(host);
        services.wallClock = std::move(clock);
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        auto events = std::make_unique<EventLog>();
        analytics = events.get();
        services.analytics = std::move(events);
        services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        return services;
    }

    // Opens the result scene; its components have started when this returns.
    void Open() {
        engine.LoadScene(ResultScene::Name);
        Step();
        Step();
        opened = engine.GetTime().time;
    }
    void Step() { engine.Step(Frame); }
    // Runs frames until `seconds` have passed since the scene opened.
    void RunTo(double seconds) {
        while (engine.GetTime().time < opened + seconds) Step();
    }

    // Taps the object at path under "Canvas" at its centre; whatever lies on top gets it.
    void Tap(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        engine::Vec2 centre = engine::RectTransform::Of(*object).ScreenFrame().Center();
        input.PointerDown(1, centre);
        input.PointerUp(1, centre);
    }

    std::chrono::system_clock::time_point now = Noon(2026, 3, 10);  // day 69 of the year
    std::shared_ptr<FakeNativeHost> host = std::make_shared<FakeNativeHost>();
    LogCapture log;
    EventLog* analytics = nullptr;
    engine::Engine engine;
    engine::InputRouter input;
    engine::MediaLayer media;
    double opened = 0;
};
