// --play SONG_ID in-process: what a song's play button writes, over the test catalogue.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "game/common/StreamingAssets.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/SceneList.h"

namespace {

class PlayLaunchTest : public ::testing::Test {
protected:
    PlayLaunchTest()
        : folders(std::filesystem::temp_directory_path() / ("fourbeat-launch-" + std::to_string(::getpid())),
                  FOURBEAT_GAME_TEST_DATA) {
        engine::GetServices(engine) = MakeServices();
        SceneList::RegisterAll(engine);
        StreamingAssets::UseFolders(&folders);
    }
    ~PlayLaunchTest() override {
        StreamingAssets::UseFolders(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folders.DataPath(), ec);
    }
    static engine::Services MakeServices() {
        engine::Services services;
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        services.http = std::make_unique<engine::CurlHttpClient>();
        return services;
    }

    engine::DataFolders folders;
    engine::Engine engine;
};

TEST_F(PlayLaunchTest, WritesTheChosenSongTakesNoEnergyAndOpensTheGameScene) {
    PlayerLocalData::isFirstPlay(1);
    PlayerLocalData::PlayerEnergy(3);
    ASSERT_TRUE(PlayLaunch::Start(engine, folders, "b02"));
    EXPECT_EQ(PlayerLocalData::songID(), "b02");
    EXPECT_EQ(PlayerLocalData::videoID(), "vidB");
    EXPECT_EQ(PlayerLocalData::chartFileName(), "Beta-normal");
    EXPECT_EQ(PlayerLocalData::Hp(), 12);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 3);
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_FALSE(PlayLaunch::IsOver());
}

// Launched before the main scene ever opened, the play starts from the first-run values, so
// the main scene opened after it keeps the stars the play earned.
TEST_F(PlayLaunchTest, AFirstEverPlayKeepsItsStarsWhenTheMainSceneOpens) {
    ASSERT_TRUE(PlayLaunch::Start(engine, folders, "z01"));
    EXPECT_EQ(PlayerLocalData::isFirstPlay(), 1);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 5);
    // What the result screen writes for a three-star play.
    PlayerLocalData::PlayerStar(3);
    PlayerLocalData::setSongStar("z01", 3);
    engine.LoadScene("MainScene");
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.0 / 60);
    ASSERT_EQ(engine.ActiveSceneName(), "MainScene");
    EXPECT_EQ(PlayerLocalData::PlayerStar(), 3);
}

TEST_F(PlayLaunchTest, AnUnknownSongChangesNothing) {
    engine::SetLogToStderr(false);
    PlayerLocalData::songID("z01");
    PlayerLocalData::chartFileName("Alpha-easy");
    bool started = PlayLaunch::Start(engine, folders, "nosuch");
    engine.Step(1.0 / 60);
    engine::SetLogToStderr(true);
    EXPECT_FALSE(started);
    EXPECT_EQ(PlayerLocalData::songID(), "z01");
    EXPECT_EQ(PlayerLocalData::chartFileName(), "Alpha-easy");
    EXPECT_NE(engine.ActiveSceneName(), "GameScene");
}

// A headless play exits 1 when its chart cannot be read, as when its music cannot.
TEST_F(PlayLaunchTest, AChartThatCannotBeReadFailsTheLoad) {
    engine::SetLogToStderr(false);
    const std::vector<std::pair<std::string, bool>> cases{
        {"z01", false},  // Alpha-easy: a whole chart
        {"a05", true},   // Epsilon-hard: cut off in its note list
        {"b02", true},   // Beta-normal: no such file
    };
    for (const auto& [song, fails] : cases) {
        ASSERT_TRUE(PlayLaunch::Start(engine, folders, song));
        engine.Step(1.0 / 60);  // the scene is built at the end of this frame
        engine.Step(1.0 / 60);  // its components start: the play's own scheduler from here on
        for (int frame = 0; frame < 120 && !PlayLaunch::LoadFailed(); ++frame) engine.Step(1.0 / 60);
        EXPECT_EQ(PlayLaunch::LoadFailed(), fails) << song;
    }
    engine::SetLogToStderr(true);
}

}  // namespace
