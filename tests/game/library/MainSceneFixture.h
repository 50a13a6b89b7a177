#pragma once
// The real "MainScene" over a small catalogue of its own (tests/game/library/data), with
// a manual wall clock, memory preferences, a temporary data folder, the input router for
// taps and the simulated ad network for rewarded videos.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/GameLayerManager.h"
#include "game/common/PersistentData.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StreamingAssets.h"
#include "game/library/SongLibManager.h"
#include "game/player/DateTimeText.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/SceneList.h"
#include "game/shell/StartUp.h"
#include "game/toolkit/AdmobID.h"
#include "tests/game/CanvasLookup.h"
#include "tests/game/gameplay/PlayFixture.h"
#include "tests/game/toolkit/AdScene.h"

class MainSceneFixture : public ::testing::Test, public CanvasLookup {
protected:
    using Clock = std::chrono::system_clock;
    static constexpr double Frame = 1.0 / 60;
    static constexpr double VideoSeconds = 0.5;
    static constexpr int TapPointer = 3;

    MainSceneFixture()
        : folders(dataFolder.Path(), MAIN_SCENE_TEST_DATA), shipped(dataFolder.Path(), FOURBEAT_ASSETS) {
        StreamingAssets::UseFolders(&folders);
        ResourceFiles::UseFolders(&shipped);
        PersistentData::UseFolders(&folders);
        TavrentTools::AdmobID::UseSettings(AdScene::ShippedIds());
        PlayerLocalData::searchFlag(false);
        PlayerLocalData::ReadyUnlockList().clear();
        PlayerLocalData::IsRateShow(false);
        GameLayerManager::layerList().clear();
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = MakeServices();
        input = std::make_unique<engine::InputRouter>(*engine);
        SceneList::RegisterAll(*engine);
    }
    ~MainSceneFixture() override {
        input.reset();
        engine.reset();
        StreamingAssets::UseFolders(nullptr);
        ResourceFiles::UseFolders(nullptr);
        PersistentData::UseFolders(nullptr);
    }

    engine::Services MakeServices() {
        engine::Services services;
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        services.http = std::make_unique<engine::CurlHttpClient>();
        auto events = std::make_unique<RecordingAnalytics>();
        analytics = events.get();
        services.analytics = std::move(events);
        engine::AdSimulation simulation;
        simulation.videoSeconds = VideoSeconds;
        auto ads = std::make_unique<engine::SimulatedAdNetwork>(simulation);
        network = ads.get();
        services.ads = std::move(ads);
        services.wallClock = [this] { return now; };
        return services;
    }

    // A returning player (no first-run values) with these figures.
    void Player(int energy, int coins = 0, int stars = 0) {
        PlayerLocalData::isFirstPlay(1);
        PlayerLocalData::PlayerEnergy(energy);
        PlayerLocalData::PlayerCoin(coins);
        PlayerLocalData::PlayerStar(stars);
    }
    // Opens the scene (as --scene does: the toolkit and the catalogue come up with it) and
    // runs until the catalogue is in and the list is counted.
    void Open() {
        StartUp::OpenDirectly(*engine, "MainScene");
        Step();
        Step();
        for (int i = 0; i < 600 && !(SongLibManager::getInstance().IsLoaded() && List().TotalCount() > 0);
             ++i)
            Step();
        Step();
    }
    void Step(double seconds = Frame) {
        engine->Step(seconds);
        network->WaitForEvents();
    }
    // Runs frames for this many seconds of game and wall-clock time.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Frame) {
            now += std::chrono::microseconds(static_cast<long long>(Frame * 1e6));
            Step();
        }
    }

    engine::ScrollList& List(const std::string& path = "song_list") {
        return *Find(path)->GetComponent<engine::ScrollList>();
    }
    // Taps the object at its centre, as a finger does: whatever lies on top gets it.
    void Tap(engine::GameObject& object) {
        const engine::Vec2 centre = engine::RectTransform::Of(object).ScreenFrame().Center();
        input->PointerDown(TapPointer, centre);
        input->PointerUp(TapPointer, centre);
        Step();
    }
    void Tap(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }
    // The song identifiers the visible cells show, top to bottom.
    std::vector<std::string> VisibleSongs() {
        std::vector<std::string> names;
        for (int index : List().VisibleIndices())
            names.push_back(Text(*List().CellAt(index), "text_song_name"));
        return names;
    }
    // The cell showing this song, or null.
    engine::GameObject* CellOf(const std::string& name) {
        for (int index : List().VisibleIndices())
            if (Text(*List().CellAt(index), "text_song_name") == name) return List().CellAt(index);
        return nullptr;
    }
    // Watches the rewarded video on screen to its end (or closes it early).
    void WatchVideo(bool toTheEnd) {
        Step();
        if (toTheEnd) Run(VideoSeconds + 0.2);
        network->CloseAd();
        Step();
        Step();
    }
    std::string Stamp(Clock::time_point moment) { return DateTimeText::Format(moment); }

    TempFolder dataFolder;
    engine::DataFolders folders;  // the test's catalogue
    engine::DataFolders shipped;  // the game's pictures
    // A whole second, so that stored date-times read back exactly.
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
    RecordingAnalytics* analytics = nullptr;
    engine::SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputRouter> input;
};
