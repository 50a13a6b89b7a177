// The end of a play against the real fourbeat-server on a free loopback port: a completed
// play's score reaches the song's ranking, a failed play sends nothing.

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
#include "engine/services/Settings.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerRequest.h"
#include "game/online/ServerUrl.h"

namespace {

using ServerManager::ServerRequest;

class ScoreUploadServerTest : public PlayFixture {
protected:
    void SetUp() override {
#ifndef FOURBEAT_SERVER_BINARY
        GTEST_SKIP() << "fourbeat-server is not part of this build";
#else
        // The server takes scores only for the songs of its catalogue: the play's song is one.
        const auto catalogue = folder.Path() / "songLib.json";
        std::ofstream(catalogue) << R"({"songList": [{"songID": "test01"}]})";
        server = std::make_unique<ServerProcess>(
            FOURBEAT_SERVER_BINARY, std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--db",
                                                             (folder.Path() / "server.db").string(),
                                                             "--catalogue", catalogue.string()});
        const int port = server->Port();
        ASSERT_GT(port, 0) << server->Output();
        const std::string portText = "FOURBEAT_SERVER_PORT=" + std::to_string(port);
        const char* entries[] = {"FOURBEAT_DEVELOPMENT_BASE_URL=http://127.0.0.1",
                                 "FOURBEAT_DEVELOPMENT_MODE=true", portText.c_str(), nullptr};
        engine::Settings settings;
        settings.MergeEnvironment(entries);
        ServerUrl::UseSettings(settings);
        auto client = std::make_unique<engine::CurlHttpClient>();
        curl = client.get();
        engine::GetServices(engine).http = std::move(client);
        PlayerLocalData::userID(NewAccount());
#endif
    }

    bool StepUntil(const std::function<bool()>& done) {
        return StepWithSocketsUntil([this] { Step(); }, *curl, done);
    }
    // A device account; its token is kept for the requests that follow.
    std::string NewAccount() {
        std::optional<std::string> reply;
        ServerMgr::Instance().DailyServer_QuickLogin(
            [&] { reply = ServerMgr::Instance().Get_Server_Get_Data(); });
        EXPECT_TRUE(StepUntil([&] { return reply.has_value(); }));
        auto json = nlohmann::json::parse(reply.value_or("{}"), nullptr, false);
        return json.is_object() ? json["data"].value("user_id", "") : "";
    }
    // The player's own row of the song's ranking.
    std::optional<ServerRequest::Server_data> OwnRow() {
        std::optional<std::string> data;
        ServerRequest::Get_OneSondRanking(
            PlayerLocalData::userID(), "test01", "0", "0",
            [&](bool success, std::string text) { data = success ? text : ""; });
        EXPECT_TRUE(StepUntil([&] { return data.has_value(); }));
        std::string row = data.value_or("");
        std::erase_if(row, [](char c) { return c == '[' || c == ']'; });
        return ServerRequest::Server_data::Parse(row);
    }

    LogCapture log;
    TempFolder folder;
    std::unique_ptr<ServerProcess> server;
    engine::CurlHttpClient* curl = nullptr;
};

TEST_F(ScoreUploadServerTest, ACompletedPlaysScoreShowsInTheSongsRanking) {
    ASSERT_FALSE(PlayerLocalData::userID().empty());
    Play(ChartText(120, 12, {}));
    Board().Score(98765);
    RunTo(12);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("上传分数成功,id:" + PlayerLocalData::userID()); }));
    auto row = OwnRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->user_id, PlayerLocalData::userID());
    EXPECT_EQ(row->point, "98765");
    EXPECT_EQ(row->rank, "1");
}

TEST_F(ScoreUploadServerTest, AFailedPlaySendsNoScore) {
    Board().StartCallBack("success");
    Board().Hp(1);
    Play(ChartText(120, 60, {{3000, 1, 1}}));
    Board().Score(5000);
    while (!Board().isReviveCount) Step();
    Notes().GiveUpRevive();
    for (int i = 0; i < 60; ++i) Step();
    auto row = OwnRow();
    EXPECT_TRUE(!row || row->point.empty() || row->point == "0") << (row ? row->point : "");
    EXPECT_FALSE(log.Contains("上传分数"));
}

}  // namespace
