// The client against the real fourbeat-server on a free loopback port: requests go through
// curl and the engine's frame loop, as in the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "StepWithSockets.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/MemoryPreferences.h"
#include "game/online/DailyCheckPanel.h"
#include "game/online/DailyUrl.h"
#include "game/online/LoadingAuto.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerRequest.h"
#include "game/online/ServerUrl.h"

namespace {

using ServerManager::ServerRequest;
using Row = ServerRequest::Server_data;

// ---- What the callers do with the raw replies

// The device account's id: after `data":{`, up to `"user_name"`, after the first colon (up
// to a further one), without quotes and commas.
std::string AccountId(const std::string& reply) {
    const size_t data = reply.find("data\":{");
    if (data == std::string::npos) return {};
    // Seven is the length of `data":{`. A reply with `"data":{"user_id":"57","user_name":"Abcdef"`
    // is cut to `"user_id":"57",`, then to `"57",`, and ends as 57.
    std::string piece = reply.substr(data + 7);
    piece = piece.substr(0, piece.find("\"user_name\""));
    const size_t colon = piece.find(':');
    if (colon == std::string::npos) return {};
    piece = piece.substr(colon + 1);
    piece = piece.substr(0, piece.find(':'));
    std::erase_if(piece, [](char c) { return c == '"' || c == ','; });
    return piece;
}

// Separators next to each other give empty pieces: "a,,b" gives "a", "" and "b". An empty text
// gives one empty piece, not none.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t found; (found = text.find(at, start)) != std::string::npos; start = found + 1) {
        pieces.push_back(text.substr(start, found - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: it would match everywhere and the loop would not
    // end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Ranking rows: brackets removed, split at each "},".
std::vector<Row> Rows(const std::string& data) {
    std::string text = data;
    std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
    std::vector<Row> rows;
    // An empty list must stop here, because Split would return one empty piece and that would be
    // parsed as a row.
    if (text.empty()) return rows;
    // The '@' marks the cut while each closing brace stays with its object: `{a},{b}` becomes
    // `{a}@{b}`. The rows themselves must not contain '@'.
    for (const std::string& piece : Split(ReplaceAll(text, "},", "}@"), '@')) {
        auto row = Row::Parse(piece);
        EXPECT_TRUE(row) << piece;
        // A piece that does not parse has already failed the test; leaving it out lets the
        // remaining rows still be compared.
        if (row) rows.push_back(*row);
    }
    return rows;
}

// The reward list's "result": first and last character dropped, cut at `,"result":`.
nlohmann::json RewardResult(const std::string& reply) {
    // The reply must not be empty, or substr throws. Callers without a reply pass "{}", which
    // leaves an empty text here and gives a null result below.
    const std::string inner = reply.substr(1, reply.size() - 2);
    const auto pieces = Split(ReplaceAll(inner, ",\"result\":", "@"), '@');
    // Parsing runs without exceptions: broken JSON gives a discarded value, which the tests catch
    // with is_object().
    return pieces.size() < 2 ? nlohmann::json() : nlohmann::json::parse(pieces[1], nullptr, false);
}

// The reward entries of that result: between ":[" and "],", split at "},{".
std::vector<nlohmann::json> RewardEntries(const std::string& reply) {
    const std::string inner = reply.substr(1, reply.size() - 2);
    // at(1) throws when the marker is missing, which fails the test at once instead of returning
    // an empty list.
    const auto result = Split(ReplaceAll(inner, ",\"result\":", "@"), '@').at(1);
    // Both ends of the array become '@', so piece 1 is the text inside the first array:
    // `{"x":[{a},{b}],"y":1}` gives `{a},{b}`.
    const auto list = Split(ReplaceAll(ReplaceAll(result, ":[", "@"), "],", "@"), '@').at(1);
    std::vector<nlohmann::json> entries;
    for (const std::string& piece : Split(ReplaceAll(list, "},{", "}@{"), '@')) {
        entries.push_back(nlohmann::json::parse(piece, nullptr, false));
    }
    return entries;
}

// The id names the account a request is about, the token proves who sends it. They are kept apart
// so that a test can combine one player's id with another's token.
struct Player {
    std::string id;
    std::string token;
};

class ServerIntegrationTest : public testing::Test {
protected:
    void SetUp() override {
#ifndef FOURBEAT_SERVER_BINARY
        GTEST_SKIP() << "fourbeat-server is not part of this build";
#else
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = MakeServices();
        StartServer();
#endif
    }
    void TearDown() override {
        engine.reset();
        server.reset();
    }

    void StartServer() {
#ifdef FOURBEAT_SERVER_BINARY
        // Port 0 lets the system choose a free port, which is then read from the server's output.
        // The new process starts before the old ServerProcess object is destroyed, so a restart
        // needs Stop() first; otherwise two servers would use the same database file.
        server = std::make_unique<ServerProcess>(
            FOURBEAT_SERVER_BINARY,
            std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--db",
                                     (folder / "server.db").string(), "--static", FOURBEAT_SERVER_STATIC});
        const int port = server->Port();
        // In a helper this leaves only StartServer itself. Called from SetUp, the fatal failure
        // also keeps the test body from running.
        ASSERT_GT(port, 0) << server->Output();
        // Set on each start, since a restarted server may get another port.
        ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://127.0.0.1"},
                                           {"DevelopmentMode", "true"},
                                           { "ServerPort",
                                             std::to_string(port).c_str() }}));
        DailyUrl::UseSettings(SettingsOf({}));
#endif
    }

    bool StepUntil(const std::function<bool()>& done) {
        return StepWithSocketsUntil([this] { engine->Step(1.0 / 60); }, *curl, done);
    }

    engine::Preferences& Preferences() {
        return *engine::GetServices(*engine).preferences;
    }

    // A new device account as the daily check does it: the id read from the raw reply and
    // stored; the token the client kept with it.
    Player NewAccount() {
        // The client keeps a token with the first account only, so both keys have to go before
        // another account can be stored.
        Preferences().DeleteKey("Daily_userid");
        Preferences().DeleteKey("ServerToken");
        std::optional<std::string> reply;
        ServerMgr::Instance().DailyServer_QuickLogin([&] {
            reply = ServerMgr::Instance().Get_Server_Get_Data();
            // With an argument the call stores the id; without one, as in the return below, it
            // reads it back.
            DailyUrl::GetDailyUser_id(AccountId(reply.value_or("")));
        });
        EXPECT_TRUE(StepUntil([&] { return reply.has_value(); }));
        return {DailyUrl::GetDailyUser_id(), Preferences().GetString("ServerToken")};
    }

    void SignAs(const Player& player) {
        // Only the token changes, not the stored user id. Until the next call, or the next
        // NewAccount, requests are signed with this token.
        Preferences().SetString("ServerToken", player.token);
    }

    // Songs are the shipped catalogue's: the server takes scores for those only.
    std::optional<bool> Upload(const Player& player, const std::string& song, const std::string& point) {
        // None means no answer came, false that the upload failed. Comparing with `true` or
        // `false` therefore also fails when the answer is missing.
        std::optional<bool> done;
        ServerRequest::Set_SongScore(player.id, song, 0, point, [&](bool success) { done = success; });
        StepUntil([&] { return done.has_value(); });
        return done;
    }

    // (success, text) of a ranking request.
    std::optional<std::pair<bool, std::string>> Ranking(const std::string& user, const std::string& song,
                                                        const std::string& skip, const std::string& limit) {
        std::optional<std::pair<bool, std::string>> done;
        ServerRequest::Get_OneSondRanking(
            user, song, skip, limit, [&](bool success, std::string text) { done.emplace(success, text); });
        StepUntil([&] { return done.has_value(); });
        return done;
    }

    // The reward list text, or none when the request failed.
    std::optional<std::string> RewardList(const std::string& user) {
        bool finished = false;
        std::optional<std::string> text;
        ServerMgr& manager = ServerMgr::Instance();
        // The action runs only on success, so a failure has to be read from the loading state.
        // This relies on Server_Get setting that state back to Loading at its start; a LoadFaild
        // left from an earlier request would end the wait at once.
        manager.StartRoutine(manager.Server_Get(DailyUrl::Sign_rewardlist(user), {},
                                                [&] { text = manager.Get_Server_Get_Data(); }));
        StepUntil([&] {
            finished = text.has_value() || manager.mLoading() == ServerMgr::Loading::LoadFaild;
            return finished;
        });
        return text;
    }

    // Whether the claim's continuation ran.
    bool Claim(const std::string& user, const std::string& reward) {
        bool claimed = false;
        ServerMgr& manager = ServerMgr::Instance();
        manager.DailyServer_GetReward(user, reward, [&] { claimed = true; });
        // A refused claim never calls the continuation, so the wait also ends when the state
        // leaves Loading, and `claimed` stays false.
        StepUntil([&] { return claimed || manager.mLoading() != ServerMgr::Loading::Loading; });
        return claimed;
    }

    LogCapture log;
    // Members are destroyed in reverse order, so the folder outlives the server that has its
    // database open in it.
    TempFolder folder;  // the server's database
    std::unique_ptr<ServerProcess> server;
    // Not owned: it points at the client inside the engine's services, and StepUntil needs it to
    // wait on the sockets.
    engine::CurlHttpClient* curl = nullptr;
    std::unique_ptr<engine::Engine> engine;

private:
    engine::Services MakeServices() {
        engine::Services services;
        auto client = std::make_unique<engine::CurlHttpClient>();
        // Taken before the move, which leaves `client` empty.
        curl = client.get();
        services.http = std::move(client);
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        services.device = std::make_unique<FixedDevice>();
        return services;
    }
};

TEST_F(ServerIntegrationTest, TheDeviceAccountGivesAnIdAndAToken) {
    const Player player = NewAccount();
    EXPECT_FALSE(player.id.empty());
    EXPECT_TRUE(std::all_of(player.id.begin(), player.id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << player.id;
    EXPECT_FALSE(player.token.empty());
    // The second login comes from the same device and must still give a new account. Tests that
    // create many players depend on this.
    EXPECT_NE(NewAccount().id, player.id);
    EXPECT_FALSE(log.Contains(player.token));
}

TEST_F(ServerIntegrationTest, AnUploadedScoreIsRankedWithTheOwnRowLast) {
    const Player me = NewAccount();
    const auto empty = Ranking(me.id, "fb01n", "0", "20");
    ASSERT_TRUE(empty);
    ASSERT_TRUE(empty->first) << empty->second;
    const auto none = Rows(empty->second);
    // The own row is there even without a score, and its rank "0" then means unranked.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].user_id, me.id);
    EXPECT_EQ(none[0].rank, "0");

    std::vector<Player> others;
    for (int i = 0; i < 25; ++i) {
        others.push_back(NewAccount());
        SignAs(others.back());
        // The scores run from 1000 to 3400 in steps of 100, uploaded lowest first, so upload order
        // cannot pass for ranking order.
        EXPECT_EQ(Upload(others.back(), "fb01n", std::to_string(1000 + 100 * i)), true);
    }
    // The token of the last of the others is still stored, and an upload for `me` would be refused
    // with it.
    SignAs(me);
    EXPECT_EQ(Upload(me, "fb01n", "1250"), true);

    const auto ranking = Ranking(me.id, "fb01n", "0", "20");
    ASSERT_TRUE(ranking && ranking->first);
    const auto rows = Rows(ranking->second);
    // A full page of 20 and the own row after it.
    ASSERT_EQ(rows.size(), 21u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
        // Best score first: row 0 has 1000 + 100 * 24 = 3400, and row 19 has 1000 + 100 * 5 =
        // 1500.
        EXPECT_EQ(rows[i].point, std::to_string(1000 + 100 * (24 - i)));
    }
    // Below the page: 3400 down to 1300 are ahead, 22 scores.
    EXPECT_EQ(rows.back().user_id, me.id);
    EXPECT_EQ(rows.back().rank, "23");
    EXPECT_EQ(rows.back().point, "1250");

    // A lower score later keeps the better one.
    EXPECT_EQ(Upload(me, "fb01n", "10"), true);
    // A limit of 0 gives an empty page, which leaves just the own row.
    const auto own = Ranking(me.id, "fb01n", "0", "0");
    ASSERT_TRUE(own && own->first);
    ASSERT_EQ(Rows(own->second).size(), 1u);
    EXPECT_EQ(Rows(own->second)[0].point, "1250");
}

TEST_F(ServerIntegrationTest, TheRewardListPassesTheClientsTextTestsAndAClaimMovesIt) {
    const Player me = NewAccount();
    const auto before = RewardList(me.id);
    ASSERT_TRUE(before);
    // The client searches the raw text, so even a space after the colon would break it. That is
    // why the text is tested here and not the parsed JSON.
    EXPECT_NE(before->find("\"code\":200"), std::string::npos) << *before;
    EXPECT_EQ(before->find("\"code\":500"), std::string::npos);
    const auto result = RewardResult(*before);
    ASSERT_TRUE(result.is_object()) << *before;
    // An account that has claimed nothing has reward "0" and an empty time, not missing fields.
    EXPECT_EQ(result["last_reward"], "0");
    EXPECT_EQ(result["last_time"], "");
    ASSERT_TRUE(result["now_time"].is_string());
    const auto entries = RewardEntries(*before);
    ASSERT_EQ(entries.size(), 14u);
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(entries[i].is_object()) << i;
        // The ids run from 1 to 14 in list order, without gaps.
        EXPECT_EQ(entries[i]["id"], static_cast<int>(i + 1));
        const std::string reward = entries[i]["reward"];
        EXPECT_EQ(Split(reward, ',').size(), 2u) << reward;
        // Each entry needs at least one triple: an empty text would split into one empty piece,
        // which has one part and not three.
        for (const std::string& triple : Split(entries[i]["extra_reward"], ';')) {
            EXPECT_EQ(Split(triple, ',').size(), 3u) << triple;
        }
    }

    EXPECT_TRUE(Claim(me.id, "1"));
    const auto after = RewardList(me.id);
    ASSERT_TRUE(after);
    const auto moved = RewardResult(*after);
    EXPECT_EQ(moved["last_reward"], "1");
    const std::string lastTime = moved["last_time"];
    ASSERT_FALSE(lastTime.empty());
    // The times are strings and are compared as numbers. The claim must lie between the two list
    // requests; equal values are allowed because all three can fall into the same tick.
    EXPECT_LE(std::stoll(lastTime), std::stoll(moved["now_time"].get<std::string>()));
    EXPECT_GE(std::stoll(lastTime), std::stoll(result["now_time"].get<std::string>()));
}

TEST_F(ServerIntegrationTest, WritesSignedWithAnotherAccountsTokenAreRefused) {
    const Player victim = NewAccount();
    const Player forger = NewAccount();
    SignAs(forger);
    // The id is the victim's and the token the forger's: a valid token alone must not be enough.
    EXPECT_EQ(Upload(victim, "fb01n", "999999"), false);
    EXPECT_FALSE(Claim(victim.id, "1"));
    // The same upload with no token at all.
    Preferences().DeleteKey("ServerToken");
    EXPECT_EQ(Upload(victim, "fb01n", "999999"), false);

    const auto ranking = Ranking(victim.id, "fb01n", "0", "20");
    ASSERT_TRUE(ranking && ranking->first);
    const auto rows = Rows(ranking->second);
    ASSERT_EQ(rows.size(), 1u);
    // The rank is still "0", so neither forged upload left a score behind.
    EXPECT_EQ(rows[0].rank, "0");
    // If the list request fails, "{}" gives a null result and the comparison fails, where an empty
    // text would throw in RewardResult.
    EXPECT_EQ(RewardResult(RewardList(victim.id).value_or("{}"))["last_reward"], "0");
}

TEST_F(ServerIntegrationTest, MalformedRequestsAreRefusedAndChangeNothing) {
    const Player me = NewAccount();
    SignAs(me);
    // A negative number, digits followed by letters, a number that is too large, and an empty
    // text.
    for (const char* point : {"-5", "12abc", "1000000001", ""}) {
        EXPECT_EQ(Upload(me, "fb01n", point), false) << point;
    }
    // The brackets matter as well: the client strips them from ranking text, so a name containing
    // them could not be read back.
    EXPECT_EQ(Upload(me, "bad song[1]", "10"), false);
    const auto tooMany = Ranking(me.id, "fb01n", "0", "1000");
    ASSERT_TRUE(tooMany);
    EXPECT_FALSE(tooMany->first);
    // On failure the callback's text is the server's error message and not ranking data.
    EXPECT_EQ(tooMany->second, "bad request");

    const auto ranking = Ranking(me.id, "fb01n", "0", "20");
    ASSERT_TRUE(ranking && ranking->first);
    ASSERT_EQ(Rows(ranking->second).size(), 1u);
    EXPECT_EQ(Rows(ranking->second)[0].rank, "0");
}

TEST_F(ServerIntegrationTest, LoadingIndicatorsFollowAFailedAndASuccessfulGet) {
    const Player me = NewAccount();
    engine::GameObject& object = engine->CreateObject("LoadingIndicator");
    engine::GameObject& marks = engine->CreateObject("mLoading", &object);
    engine::GameObject& loading = engine->CreateObject("loading", &marks);
    engine::GameObject& failed = engine->CreateObject("failed", &marks);
    // The component switches the marks with the manager's state: "loading" during a request,
    // "failed" after a failure, neither after a success.
    object.AddComponent<LoadingAuto>(&marks, true);

    // The "loading" mark shows while a GET is on its way.
    ServerMgr& manager = ServerMgr::Instance();
    bool arrived = false;
    manager.StartRoutine(manager.Server_Get(DailyUrl::Sign_rewardlist(me.id), {}, [&] { arrived = true; }));
    // No frame has run since the routine started, so the mark must follow the state at once and
    // not on the next update.
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_FALSE(failed.ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return arrived; }));
    EXPECT_FALSE(loading.ActiveSelf());

    EXPECT_FALSE(RewardList("not-a-user"));
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_TRUE(failed.ActiveSelf());

    // A later success must also clear the "failed" mark left by the request before.
    EXPECT_TRUE(RewardList(me.id));
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_FALSE(failed.ActiveSelf());
}

TEST_F(ServerIntegrationTest, ScoresAreStillRankedAfterTheServerRestarts) {
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(NewAccount());
        SignAs(players.back());
        EXPECT_EQ(Upload(players.back(), "fb01h", std::to_string(500 * (i + 1))), true);
    }
    const auto before = Ranking(players[0].id, "fb01h", "0", "20");
    ASSERT_TRUE(before && before->first);
    // Stop waits for the process to end, so the database file is free for the next server. Exit
    // code 0 shows that SIGTERM led to an orderly end.
    ASSERT_EQ(server->Stop(), 0) << server->Output();

    StartServer();
    const auto after = Ranking(players[0].id, "fb01h", "0", "20");
    ASSERT_TRUE(after && after->first);
    // The whole text is compared, so order, ranks and format all have to survive the restart.
    EXPECT_EQ(after->second, before->second);
    const auto rows = Rows(after->second);
    // Five ranked rows and the own row, so players[0] appears twice: on the page and again at the
    // end.
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        // Later players scored more: players[4] with 2500 comes first, players[0] with 500 fifth.
        EXPECT_EQ(rows[i].user_id, players[4 - i].id);
        EXPECT_EQ(rows[i].rank, std::to_string(i + 1));
    }
    EXPECT_EQ(rows.back().rank, "5");

    // Tokens from before the restart still sign uploads.
    SignAs(players[0]);
    EXPECT_EQ(Upload(players[0], "fb01h", "9000"), true);
    // 9000 beats the best score so far, 2500. With a limit of 1 the front row is the page's only
    // row, ahead of the own row.
    const auto top = Ranking(players[0].id, "fb01h", "0", "1");
    ASSERT_TRUE(top && top->first);
    EXPECT_EQ(Rows(top->second).front().user_id, players[0].id);
}

}  // namespace

TEST_F(ServerIntegrationTest, TheCheckInRunsTheWholeCycleOfFourteenRewards) {
    const Player me = NewAccount();
    SignAs(me);
    engine->RegisterScene("MainScene", [] {});
    engine->LoadScene("MainScene");
    // The frame runs before the panel is created, so a scene change carried out in it cannot take
    // the panel away.
    engine->Step(1.0 / 60);
    auto& panel = engine->CreateObject("DailyCheckMask").AddComponent<DailyCheckPanel>();
    std::vector<std::string> claimed;
    // Fifteen rounds, one more than there are rewards, to see the wrap from 14 back to 1. They
    // follow each other without a pause, so `day` counts check-ins and not calendar days.
    for (int day = 1; day <= 15; ++day) {
        // Hidden first, because the panel becoming active again is the sign that its list and
        // claim requests are done.
        panel.gameObject().SetActive(false);
        panel.GetServerDailyData();
        ASSERT_TRUE(StepUntil([&] { return panel.gameObject().ActiveSelf(); })) << "day " << day;
        // Read back from the server, so the claim is checked where it is stored and not by what
        // the panel shows.
        claimed.push_back(RewardResult(RewardList(me.id).value_or("{}"))["last_reward"]);
    }
    const std::vector<std::string> cycle = {"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                                            "9", "10", "11", "12", "13", "14", "1"};
    EXPECT_EQ(claimed, cycle);
    EXPECT_EQ(Preferences().GetInt("Daily_Checked"), 1);
}
