// The main scene against the real fourbeat-server on a free loopback port: the device
// account and the daily check-in on a fresh data folder, and a song's ranking layer filled
// with the scores of several players and the player's own row. Pictures of both go to the
// test's temporary folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "MainSceneServer.h"
#include "SettingsOf.h"
#include "StepWithSockets.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/ui/SceneRenderer.h"
#include "game/library/MainSceneButtonController.h"
#include "game/online/DailyUrl.h"
#include "game/online/DeviceAccount.h"
#include "game/online/RankingData.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerRequest.h"
#include "game/online/ServerUrl.h"

namespace {

// Runs the main scene against a server process and checks the device account, the daily check-in
// and the ranking layer. SetUp() starts the server, points the URL settings at its port and
// rebuilds the fixture's engine with a device that returns a new identifier on each request, so
// one process can register several players. Requests finish only while frames and sockets are both
// driven, so the tests wait through StepUntil() and then read preferences, singletons and the
// screen. Without a server binary in the build the tests are skipped.
class CountingDevice : public engine::Device {
public:
    std::string UniqueId() override { return "device-" + std::to_string(++made); }
    bool IsNetworkReachable() const override { return true; }
    void Vibrate() override {}
    void OpenUrl(std::string_view) override {}
    int made = 0;
};

class MainSceneOnlineTest : public MainSceneFixture {
protected:
    void SetUp() override {
#ifndef FOURBEAT_SERVER_BINARY
        GTEST_SKIP() << "fourbeat-server is not part of this build";
#else
        server = StartMainSceneServer(dataFolder.Path());
        const int port = server->Port();
        // Without a port the URL set below would lead nowhere, so the test stops here and prints
        // what the server wrote.
        ASSERT_GT(port, 0) << server->Output();
        ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://127.0.0.1"},
                                           {"DevelopmentMode", "true"},
                                           {"ServerPort", std::to_string(port).c_str()}}));
        DailyUrl::UseSettings(SettingsOf({}));
        // The scene's engine again, now with a device.
        input.reset();
        // The input router was built on the engine, so it goes first, as in the fixture's
        // destructor.
        engine.reset();
        // MakeServices() also points the fixture's analytics and network at the new objects;
        // Step() uses network on each frame, so the pointers must not stay on the old engine's
        // services.
        engine::Services services = MakeServices();
        services.device = std::make_unique<CountingDevice>();
        // Taken before the services are moved into the engine: the move hands over ownership but
        // leaves the client at the same address.
        curl = static_cast<engine::CurlHttpClient*>(services.http.get());
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        SceneList::RegisterAll(*engine);
        // The ranking rows are static and outlive a test, so rows from an earlier one could pass
        // for this test's answer.
        RankingData::mListRankingData().reset();
#endif
    }
    // The URL settings are static too; emptying them keeps later tests from calling this test's
    // port.
    void TearDown() override {
        ServerUrl::UseSettings(SettingsOf({}));
        DailyUrl::UseSettings(SettingsOf({}));
    }

    // Drives frames and curl's sockets together until the condition holds. The result tells
    // whether it did, so callers assert it.
    bool StepUntil(const std::function<bool()>& done) {
        return StepWithSocketsUntil([this] { Step(); }, *curl, done);
    }
    // Opens the scene and runs until its reward-list request has been answered.
    void OpenAndCheckIn() {
        // Set before Open() because the state lives in a singleton: left over from an earlier run
        // it would already read as answered, and the wait below would end at once.
        ServerMgr::Instance().mLoading(ServerMgr::Loading::Loading);
        Open();
        ASSERT_TRUE(
            StepUntil([] { return ServerMgr::Instance().mLoading() != ServerMgr::Loading::Loading; }));
        // Twenty more frames with socket waits let anything that follows the answer arrive, so a
        // test that expects no check-in layer does not look too early.
        for (int i = 0; i < 20; ++i) {
            Step();
            curl->Wait(5);
        }
    }

    // Another player with this score for the song; the scene's own account stays as it was.
    void OtherPlayer(const std::string& song, int point) {
        engine::Preferences& preferences = *engine::GetServices(*engine).preferences;
        // The account is just these two preferences, so saving and restoring them is enough to act
        // as another player for a while.
        const std::string ownId = preferences.GetString("Daily_userid");
        const std::string ownToken = preferences.GetString("ServerToken");
        // With both keys gone, Ensure() has to register again, and the device's next identifier
        // makes that a different player.
        preferences.DeleteKey("Daily_userid");
        preferences.DeleteKey("ServerToken");
        bool made = false;
        DeviceAccount::Ensure(false, [&] { made = true; });
        ASSERT_TRUE(StepUntil([&] { return made; }));
        // The upload has to finish before the own values go back, so that it runs under the new
        // player's stored token.
        Upload(DailyUrl::GetDailyUser_id(), song, point);
        preferences.SetString("Daily_userid", ownId);
        preferences.SetString("ServerToken", ownToken);
    }
    void Upload(const std::string& user, const std::string& song, int point) {
        // Empty means no answer yet, which keeps a request still under way apart from one that was
        // answered with a failure.
        std::optional<bool> done;
        ServerManager::ServerRequest::Set_SongScore(user, song, 0, std::to_string(point),
                                                    [&](bool success) { done = success; });
        ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
        EXPECT_TRUE(*done);
    }

    std::filesystem::path Screenshot(const std::string& name) {
        auto renderer = engine::Renderer::Create({.headless = true, .width = 540, .height = 960});
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function
        // returns a path; a missing renderer yields an empty one.
        EXPECT_TRUE(renderer);
        if (!renderer) return {};
        // Draws the scene as it stands without stepping a frame, so taking a picture does not
        // change what the test checks next.
        engine::SceneRenderer::Draw(*engine, *renderer);
        renderer->Present();
        const auto file = std::filesystem::path(testing::TempDir()) / name;
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        return file;
    }

    std::unique_ptr<ServerProcess> server;
    engine::CurlHttpClient* curl = nullptr;
};

TEST_F(MainSceneOnlineTest, AFreshPlayerGetsOneAccountAndTheFirstCheckIn) {
    OpenAndCheckIn();
    ASSERT_TRUE(StepUntil([] { return Showing("DailyCheckMask"); })) << server->Output();
    engine::Preferences& preferences = *engine::GetServices(*engine).preferences;
    const std::string id = preferences.GetString("Daily_userid");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(PlayerLocalData::userID(), id);
    EXPECT_FALSE(preferences.GetString("ServerToken").empty());
    // The 200 coins are already stored while the layer is still up; collecting closes it and must
    // not pay a second time.
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 200);
    EXPECT_EQ(preferences.GetInt("Daily_Checked"), 1);
    EXPECT_EQ(Text("DailyCheckMask/Frame/text_day"), "Day 1 of 7");
    EXPECT_EQ(Text("DailyCheckMask/Frame/text_reward"), "+200 coins");
    Screenshot("main-scene-check-in.png");

    Tap("DailyCheckMask/Frame/LoginRewardPanel/btn_getReward");
    EXPECT_FALSE(Showing("DailyCheckMask"));
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "200");

    // The same day again: the account stays, nothing is claimed.
    auto& device = static_cast<CountingDevice&>(*engine::GetServices(*engine).device);
    // Each request for a device identifier raises this number, so an equal count after the second
    // run shows that no new one was asked for.
    const int accounts = device.made;
    OpenAndCheckIn();
    EXPECT_FALSE(Showing("DailyCheckMask"));
    EXPECT_EQ(preferences.GetString("Daily_userid"), id);
    EXPECT_EQ(PlayerLocalData::userID(), id);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 200);
    EXPECT_EQ(preferences.GetInt("Daily_Checked"), 1);
    EXPECT_EQ(device.made, accounts) << "the second run asks for no account";
}

TEST_F(MainSceneOnlineTest, TheBackKeyTakesTheCheckInAwayAsCollectWould) {
    OpenAndCheckIn();
    ASSERT_TRUE(StepUntil([] { return Showing("DailyCheckMask"); })) << server->Output();
    // The reward was stored before the key press, so closing this way loses nothing, and the key
    // is used up without opening the exit dialog.
    input->SendBackKey();
    Step();
    EXPECT_FALSE(Showing("DailyCheckMask"));
    EXPECT_FALSE(PlayerLocalData::IsRateShow());
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 200);
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "200");
}

// The top bar's status follows the check-in's request: dots while it loads, nothing once
// the server answered, "Offline" when it cannot be reached.
TEST_F(MainSceneOnlineTest, TheServerStatusFollowsTheCheckInRequest) {
    // Opened by hand rather than through OpenAndCheckIn(), which returns after the answer, when
    // the dots are already gone.
    ServerMgr::Instance().mLoading(ServerMgr::Loading::Loading);
    Open();
    EXPECT_TRUE(Showing("home_ui_top_bg/loading/loading"));
    EXPECT_FALSE(Showing("home_ui_top_bg/loading/failed"));
    ASSERT_TRUE(StepUntil([] { return ServerMgr::Instance().mLoading() != ServerMgr::Loading::Loading; }));
    Step();
    EXPECT_FALSE(Showing("home_ui_top_bg/loading/loading"));
    EXPECT_FALSE(Showing("home_ui_top_bg/loading/failed"));

    // Destroying the process object takes the server away. The failed request also ends the
    // loading state, so the wait inside OpenAndCheckIn() still finishes.
    server.reset();
    OpenAndCheckIn();
    EXPECT_FALSE(Showing("home_ui_top_bg/loading/loading"));
    EXPECT_TRUE(Showing("home_ui_top_bg/loading/failed"));
    EXPECT_EQ(Text("home_ui_top_bg/loading/failed"), "Offline");
}

TEST_F(MainSceneOnlineTest, DoublingTheCheckInPaysAgainOnlyForAVideoWatchedToTheEnd) {
    OpenAndCheckIn();
    ASSERT_TRUE(StepUntil([] { return Showing("DailyCheckMask"); })) << server->Output();
    ASSERT_EQ(PlayerLocalData::PlayerCoin(), 200);
    Tap("DailyCheckMask/Frame/LoginRewardPanel/btn_getDoubleReward");
    // Closed after one frame, the video pays nothing and leaves the layer up, so the same button
    // can be tapped again; the full viewing then adds another 200 to make 400.
    WatchVideo(false);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 200) << "closed early";
    EXPECT_TRUE(Showing("DailyCheckMask"));
    Tap("DailyCheckMask/Frame/LoginRewardPanel/btn_getDoubleReward");
    WatchVideo(true);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 400);
    EXPECT_FALSE(Showing("DailyCheckMask"));
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "400");
}

TEST_F(MainSceneOnlineTest, TheRankingLayerShowsTheScoresOnceAndTheOwnLine) {
    OpenAndCheckIn();
    ASSERT_FALSE(PlayerLocalData::userID().empty());
    // The own score of 60,500 falls between 76,250 and 51,000, which makes it fourth of six.
    const std::vector<int> others = {98000, 87500, 76250, 51000, 12000};
    for (int point : others) OtherPlayer("s03h", point);
    // The end of a completed play uploads the player's score.
    Upload(PlayerLocalData::userID(), "s03h", 60500);
    // The check-in layer has to go first, because a tap reaches whatever lies on top and the song
    // list is under it.
    Tap("DailyCheckMask/Frame/LoginRewardPanel/btn_getReward");

    Tap(*CellOf("Lambda")->Find("btn_ranking"));
    ASSERT_TRUE(Showing("RankingMask"));
    engine::ScrollList& rows = List("RankingMask/Frame/Loop Vertical Scroll Rect");
    // The list has 20 cells however many scores there are, so the count shows that the answer is
    // in, not how many rows it holds.
    ASSERT_TRUE(StepUntil([&] { return rows.TotalCount() == 20; }));
    Step();
    ASSERT_TRUE(RankingData::mListRankingData());
    EXPECT_EQ(RankingData::mListRankingData()->size(), 6u) << "six scores, the player's among them once";
    ASSERT_TRUE(RankingData::mPlayerInfo());
    EXPECT_EQ(RankingData::mPlayerInfo()->user_id, PlayerLocalData::userID());

    const std::vector<int> shown = rows.VisibleIndices();
    // Seven visible cells are needed: the six scores and one cell past them that has to stay
    // empty.
    ASSERT_GE(shown.size(), 7u);
    const std::vector<std::string> scores = {"98,000 pts", "87,500 pts", "76,250 pts",
                                             "60,500 pts", "51,000 pts", "12,000 pts"};
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& cell = *rows.CellAt(i);
        EXPECT_EQ(cell.Name(), "RankItem" + std::to_string(i));
        EXPECT_EQ(Text(cell, "text_score"), scores[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Text(cell, "text_rank"), std::to_string(i + 1)) << i;
        // The first three places show a picture as well; from index 3 on, the rank is the number
        // alone.
        EXPECT_EQ(cell.Find("img_rank")->ActiveSelf(), i < 3) << i;
    }
    EXPECT_EQ(Text(*rows.CellAt(6), "text_score"), "") << "cells past the rows stay unfilled";

    // The own line: rank 4 as a number, the name and the score.
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_rank"), "4");
    EXPECT_TRUE(Showing("RankingMask/Frame/rankItem/text_rank"));
    EXPECT_FALSE(Showing("RankingMask/Frame/rankItem/img_rank"));
    // The own line has to match the fourth cell of the list, which is the same player's row.
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_playerName"), Text(*rows.CellAt(3), "text_playerName"));
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_score"), "60,500 pts");
    Screenshot("main-scene-ranking.png");
}

TEST_F(MainSceneOnlineTest, AnOwnRowWithoutAScoreShowsTheZeroPicture) {
    OpenAndCheckIn();
    // Another player's score fills the list, so the song has a ranking in which the own player has
    // no score.
    OtherPlayer("s01e", 4000);
    Tap("DailyCheckMask/Frame/LoginRewardPanel/btn_getReward");
    Tap(*CellOf("Cabin")->Find("btn_ranking"));
    engine::ScrollList& rows = List("RankingMask/Frame/Loop Vertical Scroll Rect");
    ASSERT_TRUE(StepUntil([&] { return rows.TotalCount() == 20; }));
    EXPECT_TRUE(Showing("RankingMask/Frame/rankItem/img_rank"));
    EXPECT_FALSE(Showing("RankingMask/Frame/rankItem/text_rank"));
    auto* picture = Find("RankingMask/Frame/rankItem/img_rank")->GetComponent<engine::Image>();
    auto* menu = engine->Find("MainSceneController")->GetComponent<MainSceneButtonController>();
    ASSERT_TRUE(picture->sprite);
    // The sprites are compared by width and by the red value of one pixel, which does not require
    // both to be the same object.
    EXPECT_EQ(picture->sprite->Width(), menu->mImg_rank_zero->Width());
    EXPECT_EQ(picture->sprite->Pixel(48, 48).r, menu->mImg_rank_zero->Pixel(48, 48).r);
    EXPECT_EQ(Text("RankingMask/Frame/rankItem/text_score"), "0 pts");
}

}  // namespace
