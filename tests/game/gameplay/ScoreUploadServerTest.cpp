// The end of a play against the real fourbeat-server on a free loopback port: a completed
// play's score reaches the song's ranking, a failed play sends nothing, and a play's replay goes
// with its score, is kept by the server and can be watched by another player.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LogCapture.h"
#include "PlayFixture.h"
#include "ServerProcess.h"
#include "StepWithSockets.h"
#include "TempFolder.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/Settings.h"
#include "game/common/PersistentData.h"
#include "game/library/ReplayWatch.h"
#include "game/online/ReplayDownload.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerRequest.h"
#include "game/online/ServerToken.h"
#include "game/online/ServerUrl.h"
#include "game/play/ReplayFormat.h"
#include "game/player/LocalReplays.h"

namespace {

using ServerManager::ServerRequest;

// Taps, a flick and a hold a second apart: the chart the server checks replays of test01 on.
const std::string ServerChart =
    ChartText(120, 10, {{3000, 1, 1}, {4000, 2, 2}, {5000, 3, 3, 2}, {8000, 4, 1}});

// Each test gets a server process with a new database in its own TempFolder, so a ranking holds
// only what that test uploads. SetUp also makes the account the play is scored under, and the
// helpers wait on real sockets by running the game's frames.
class ScoreUploadServerTest : public PlayFixture {
protected:
    // A skip or a failed assertion in here keeps the test body from running, so the tests may take
    // the server, the client and the settings as present.
    void SetUp() override {
#ifndef FOURBEAT_SERVER_BINARY
        GTEST_SKIP() << "fourbeat-server is not part of this build";
#else
        // The server takes scores only for the songs of its catalogue: the play's song is one,
        // its chart beside the catalogue as in the game's assets.
        const auto catalogue = folder.Path() / "SongLib" / "songLib.json";
        std::filesystem::create_directories(catalogue.parent_path());
        std::filesystem::create_directories(folder.Path() / "Chart");
        std::ofstream(catalogue)
            << R"({"songList": [{"songID": "test01", "songName": "Test Song", "difficulty": "hard", "hp": "10"}]})";
        std::ofstream(folder.Path() / "Chart" / "Test Song-hard.json", std::ios::binary) << ServerChart;
        // Port 0 lets the system pick a free port, so runs side by side don't collide; Port() then
        // tells which one it was.
        server = std::make_unique<ServerProcess>(
            FOURBEAT_SERVER_BINARY, std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--db",
                                                             (folder.Path() / "server.db").string(),
                                                             "--catalogue", catalogue.string()});
        const int port = server->Port();
        ASSERT_GT(port, 0) << server->Output();
        // The text needs a name of its own: entries keeps only its c_str(), which has to stay
        // valid until MergeEnvironment has read it. The closing nullptr marks the end of the list.
        const std::string portText = "FOURBEAT_SERVER_PORT=" + std::to_string(port);
        const char* entries[] = {"FOURBEAT_DEVELOPMENT_BASE_URL=http://127.0.0.1",
                                 "FOURBEAT_DEVELOPMENT_MODE=true", portText.c_str(), nullptr};
        engine::Settings settings;
        settings.MergeEnvironment(entries);
        ServerUrl::UseSettings(settings);
        auto client = std::make_unique<engine::CurlHttpClient>();
        // The plain pointer is taken before the move, because ownership passes to the services
        // while StepUntil still needs the client as its concrete type.
        curl = client.get();
        engine::GetServices(engine).http = std::move(client);
        // The login goes last, as it already needs both the server address and the HTTP client set
        // above.
        PlayerLocalData::userID(NewAccount());
#endif
    }

    bool StepUntil(const std::function<bool()>& done) {
        return StepWithSocketsUntil([this] { Step(); }, *curl, done);
    }
    // A device account; its token is kept for the requests that follow.
    std::string NewAccount() {
        // An optional tells "no reply yet" from a reply that is empty, so the wait ends on either
        // kind of reply.
        std::optional<std::string> reply;
        ServerMgr::Instance().DailyServer_QuickLogin(
            [&] { reply = ServerMgr::Instance().Get_Server_Get_Data(); });
        EXPECT_TRUE(StepUntil([&] { return reply.has_value(); }));
        // With exceptions turned off, text that isn't JSON gives a discarded value, which is no
        // object and so yields an empty id.
        auto json = nlohmann::json::parse(reply.value_or("{}"), nullptr, false);
        return json.is_object() ? json["data"].value("user_id", "") : "";
    }
    // The player's own row of the song's ranking.
    std::optional<ServerRequest::Server_data> OwnRow() {
        std::optional<std::string> data;
        ServerRequest::Get_OneSondRanking(
            PlayerLocalData::userID(), "test01", "0", "0",
            [&](bool success, std::string text) { data = success ? text : ""; });
        // A refused request stores an empty text, so it ends the wait as well and goes through the
        // same Parse.
        EXPECT_TRUE(StepUntil([&] { return data.has_value(); }));
        std::string row = data.value_or("");
        // The ranking comes as a bracketed list; with the brackets gone its single row is left in
        // the form Parse is given. Brackets anywhere in the text are dropped, also inside a field.
        std::erase_if(row, [](char c) { return c == '[' || c == ']'; });
        return ServerRequest::Server_data::Parse(row);
    }

    LogCapture log;
    // Declared before the server, so destroyed after it: the database and catalogue outlast the
    // ServerProcess that uses them.
    TempFolder folder;
    std::unique_ptr<ServerProcess> server;
    // Not owned: the engine's services hold the client.
    engine::CurlHttpClient* curl = nullptr;
};

TEST_F(ScoreUploadServerTest, ACompletedPlaysScoreShowsInTheSongsRanking) {
    ASSERT_FALSE(PlayerLocalData::userID().empty());
    // No notes, so the points in the ranking can only be those put on the board by hand in the
    // next line.
    Play(ChartText(120, 12, {}));
    Board().Score(98765);
    RunTo(12);
    // The success line is awaited before the ranking is asked for; asked earlier, the row might
    // not be there yet.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("上传分数成功,id:" + PlayerLocalData::userID()); }));
    auto row = OwnRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user_id, PlayerLocalData::userID());
    EXPECT_EQ(row->point, "98765");
    EXPECT_EQ(row->rank, "1");
}

TEST_F(ScoreUploadServerTest, AFailedPlaySendsNoScore) {
    Board().StartCallBack("success");
    // With so little life left, the one note of the chart, which nobody presses, is enough to
    // bring up the revive countdown.
    Board().Hp(1);
    Play(ChartText(120, 60, {{3000, 1, 1}}));
    Board().Score(5000);
    while (!Board().isReviveCount) Step();
    Notes().GiveUpRevive();
    // That nothing is sent can't be waited for, so a fixed sixty frames give an upload time to
    // show itself.
    for (int i = 0; i < 60; ++i) Step();
    auto row = OwnRow();
    // No row, a row without points and a row of zero points all count as no score.
    EXPECT_TRUE(!row || row->point.empty() || row->point == "0") << (row ? row->point : "");
    // The shorter text is meant: it matches the start of the success line and any other line about
    // uploading a score.
    EXPECT_FALSE(log.Contains("上传分数"));
}

TEST_F(ScoreUploadServerTest, AnUploadedReplayIsKeptAndAnotherPlayerWatchesItEarnTheRankedScore) {
    const engine::DataFolders data(folder.Path() / "data", folder.Path());
    PersistentData::UseFolders(&data);
    Play(ServerChart);
    // A tap 40 ms late, a flick, a hold let go early, and the last note let pass.
    const auto key = [&](double at, int lane, bool flick) {
        // The press is made once the track has reached the time, and the Step after it gives the
        // game a frame to take it in. With the first note at 3000 ms, key(3.04, 1, false) is a
        // press 40 ms late.
        RunTo(at);
        flick ? LaneKeys(input).Flick(lane) : LaneKeys(input).Press(lane);
        Step();
    };
    key(3.04, 1, false);
    LaneKeys(input).Release(1);
    key(4.0, 2, true);
    LaneKeys(input).ReleaseFlick(2);
    key(5.0, 3, false);
    // The hold begins at 5.0 s, so this lets go 0.6 s in. The note at 8.0 s on lane 4 gets no key
    // and gives the miss asked for below.
    RunTo(5.6);
    LaneKeys(input).Release(3);
    RunTo(10);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("上传分数成功,id:" + PlayerLocalData::userID()); }))
        << server->Output();
    // The folders were lent by the address of a local, so they are withdrawn once the play is
    // over.
    PersistentData::UseFolders(nullptr);
    const std::optional<LocalReplays::Entry>& played = LocalReplays::Last();
    ASSERT_TRUE(played);
    ASSERT_TRUE(played->replay.figures);
    const int score = played->replay.figures->score;
    ASSERT_GT(score, 0);
    // A score and a miss count above zero keep the later comparisons from passing on two empty
    // boards.
    ASSERT_GT(played->replay.figures->miss, 0);
    const auto row = OwnRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->point, std::to_string(score)) << "the score its replay earns";

    // Another player, signed out: the replay comes by the ranking row's id.
    const std::string uploaded = "上传分数成功,id:" + PlayerLocalData::userID() + ",songid:test01";
    // The success text above had to be built first, since it contains the id that is cleared here.
    // From now on requests carry neither the token nor the id of the player who uploaded.
    ServerToken::Forget();
    PlayerLocalData::userID("");
    std::optional<ReplayDownload::Result> fetched;
    ReplayDownload::Fetch(row->user_id, "test01",
                          [&](ReplayDownload::Result result) { fetched = std::move(result); });
    ASSERT_TRUE(StepUntil([&] { return fetched.has_value(); }));
    ASSERT_TRUE(fetched->replay) << fetched->problem;
    // Comparing the JSON text covers everything the format writes, not just the figures.
    EXPECT_EQ(play::ReplayFormat::Json(*fetched->replay), play::ReplayFormat::Json(played->replay));

    ReplayWatch::Open(*fetched->replay, GameScene::Name);
    Step();
    Step();
    ASSERT_TRUE(Notes().Watching());
    // The same chart with no key touched: what the board earns now has to come from the replay.
    Play(ServerChart);
    RunTo(10);
    for (int i = 0; i < 30; ++i) Step();
    const play::ReplayFigures watched = play::ReplayFigures::Of(Board().Scoreboard(), true);
    EXPECT_EQ(watched.score, score);
    EXPECT_EQ(watched.miss, played->replay.figures->miss);
    // The single match is the line of the original play.
    EXPECT_EQ(log.Count(uploaded), 1) << "a watched play uploads nothing";

    std::optional<ReplayDownload::Result> none;
    // An id no account of this new database is expected to have: the fetch must still answer, with
    // a problem text in place of a replay.
    ReplayDownload::Fetch("999999", "test01",
                          [&](ReplayDownload::Result result) { none = std::move(result); });
    ASSERT_TRUE(StepUntil([&] { return none.has_value(); }));
    EXPECT_FALSE(none->replay);
    EXPECT_EQ(none->problem, ReplayDownload::MissingText);
}

}  // namespace
