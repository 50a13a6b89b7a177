// Several fourbeat-server processes on one real PostgreSQL and one real Redis, both started by
// the test: what one server stores or ranks, every other sees; faults of either leave no
// acknowledged score lost and no success for what was not stored.

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresStore.h"
#include "tests/server/SharedStoreFixture.h"

namespace server_test {
namespace {

TEST_F(SharedStoreTest, WhatOneServerStoresOrRanksEveryOtherSeesAtOnce) {
    Node a = StartNode();
    Node b = StartNode();
    Node c = StartNode();
    // An account made through A signs in through B.
    ASSERT_EQ(Post(a, "/user/register", "account=carol&password=sesame123&user_name=Carol&avatar=")->status,
              200);
    const auto login = b.client->Get("/user/carol/sesame123");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200) << login->body;
    EXPECT_EQ(b.client->Get("/user/carol/wrongpass")->status, 401);

    // A score uploaded through A ranks at once through B and C, ties in upload order.
    const Player first = NewPlayer(a, "d1");
    const Player second = NewPlayer(b, "d2");
    const Player third = NewPlayer(c, "d3");
    ASSERT_EQ(Upload(a, first, "s1", 500), 200);
    EXPECT_EQ(RankOf(b, first, "s1"), "1");
    EXPECT_EQ(RankOf(c, first, "s1"), "1");
    ASSERT_EQ(Upload(b, second, "s1", 900), 200);
    ASSERT_EQ(Upload(c, third, "s1", 500), 200);
    for (Node* node : {&a, &b, &c}) {
        const auto rows = Ranking(*node, first.id, "s1", 10);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0]["user_id"], second.id);
        EXPECT_EQ(rows[1]["user_id"], first.id);  // 500 reached first
        EXPECT_EQ(rows[2]["user_id"], third.id);
        EXPECT_EQ(rows[3]["rank"], "2");
    }
    // A lower upload through another server changes nothing; the total counts both songs.
    ASSERT_EQ(Upload(c, first, "s1", 100), 200);
    EXPECT_EQ(RankOf(a, first, "s1"), "2");
    ASSERT_EQ(Upload(c, first, "s2", 600), 200);
    const auto total =
        a.client->Get(("/song/record/all?user_id=" + first.id + "&skip=0&limit=1&is_fan=0").c_str());
    ASSERT_TRUE(total);
    const auto rows = nlohmann::json::parse(total->body)["data"];
    EXPECT_EQ(rows[0]["user_id"], first.id) << total->body;
    EXPECT_EQ(rows[0]["point"], "1100") << total->body;
    // A profile changed through B shows in A's rows.
    ASSERT_EQ(Post(b, "/userupdate",
                   "user_id=" + second.id +
                       "&user_name=Renamed&avatar=&coin=0&crown=7&star=0&speed=0&is_vip=0&level=0&diamond=0"
                       "&physicalpower=0&unlockball=&unlockmusic=&user_data=",
                   second.token)
                  ->status,
              200);
    // Each server keeps a profile it read for a second, so A shows the change within a few.
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        shown = Ranking(a, first.id, "s1", 1)[0]["user_name"];
        if (shown == "Renamed") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(shown, "Renamed");
    const auto crowns =
        c.client->Get(("/rank/award?user_id=" + second.id + "&skip=0&limit=5&is_fan=0").c_str());
    EXPECT_NE(crowns->body.find("\"rank\":\"1\""), std::string::npos) << crowns->body;
}

TEST_F(SharedStoreTest, ASignInCodeIssuedByOneServerIsSpentOnceAnywhere) {
    Node a = StartNode();
    Node b = StartNode();
    Node c = StartNode();
    ASSERT_EQ(Post(a, "/user/register", "account=amy_1&password=hunter22&user_name=Amy&avatar=")->status,
              200);
    const std::string redirect = "http%3A%2F%2F127.0.0.1%3A5123%2Fcallback";
    const auto signIn =
        Post(a, "/oauth/authorize",
             "response_type=code&client_id=fourbeat-desktop&redirect_uri=" + redirect +
                 "&state=st-1&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"
                 "&code_challenge_method=S256&scope=public_profile&account=amy_1&password=hunter22");
    ASSERT_TRUE(signIn);
    ASSERT_EQ(signIn->status, 302) << signIn->body;
    const std::string location = signIn->get_header_value("Location");
    const std::string prefix = "http://127.0.0.1:5123/callback?code=";
    ASSERT_TRUE(location.starts_with(prefix)) << location;
    const std::string code = location.substr(prefix.size(), location.find('&') - prefix.size());
    const std::string exchange =
        "grant_type=authorization_code&code=" + code + "&redirect_uri=" + redirect +
        "&client_id=fourbeat-desktop&code_verifier=dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
    const auto spent = Post(b, "/oauth/token", exchange);
    ASSERT_TRUE(spent);
    EXPECT_EQ(spent->status, 200) << spent->body;
    EXPECT_EQ(Post(c, "/oauth/token", exchange)->status, 400);
    EXPECT_EQ(Post(b, "/oauth/token", exchange)->status, 400);
    // The profile token from B reads the graph through C.
    const std::string token = nlohmann::json::parse(spent->body)["access_token"];
    httplib::Headers bearer{{"Authorization", "Bearer " + token}};
    const auto me = c.client->Get("/graph/me?fields=id,name", bearer);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200) << me->body;
}

// One address's account requests spread over three servers meet one bucket, not three.
TEST_F(SharedStoreTest, AccountRequestsSpreadOverServersMeetTheLimitOfOne) {
    std::vector<Node> nodes;
    for (int i = 0; i < 3; ++i) nodes.push_back(StartNode());
    int made = 0;
    int limited = 0;
    for (int i = 0; i < 300; ++i) {
        const auto res =
            Post(nodes[static_cast<size_t>(i) % 3], "/user", "imei=d" + std::to_string(i) + "&user_name=Abc");
        ASSERT_TRUE(res);
        if (res->status == 200) ++made;
        if (res->status == 429) ++limited;
    }
    // The default: 60 an hour; the test takes well under a minute, so at most one more refills.
    EXPECT_GE(made, 60);
    EXPECT_LE(made, 61);
    EXPECT_EQ(made + limited, 300);
}

TEST_F(SharedStoreTest, TwoServersStartingTogetherMigrateTheSchemaOnce) {
    Node a;
    Node b;
    std::thread other([&] { b = StartNode(); });
    a = StartNode();
    other.join();
    const std::string version = std::to_string(server::PostgresStore::SchemaVersion);
    EXPECT_EQ(postgres->Query(database, "SELECT count(*) FROM schema_version"), version) << "each step once";
    EXPECT_EQ(postgres->Query(database, "SELECT max(version) FROM schema_version"), version);
    const Player player = NewPlayer(b, "d1");
    EXPECT_EQ(Upload(a, player, "s1", 5), 200);
}

// Uploads keep coming while Redis dies: every answer is right (from PostgreSQL meanwhile), and
// an empty Redis gets its boards back with PostgreSQL's ranks.
TEST_F(SharedStoreTest, RanksStayRightWhileRedisIsGoneAndComeBackWhenItReturnsEmpty) {
    Node a = StartNode();
    Node b = StartNode();
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) {
        players.push_back(NewPlayer(i % 2 ? a : b, "d" + std::to_string(i)));
        ASSERT_EQ(Upload(a, players.back(), "s1", 100 * (i + 1)), 200);
    }
    redis->Kill();
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(RankOf(i % 2 ? a : b, players[i], "s1"), std::to_string(players.size() - i));
    }
    ASSERT_EQ(Upload(b, players[0], "s1", 1000), 200);
    EXPECT_EQ(RankOf(a, players[0], "s1"), "1");
    ASSERT_TRUE(redis->Start());
    // A read that finds no board starts its rebuild; PostgreSQL answers until it is done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (RedisSays({"EXISTS", "fourbeat:song:s1:ready"}) != "1\n" &&
           std::chrono::steady_clock::now() < deadline) {
        EXPECT_EQ(RankOf(a, players[1], "s1"), "6");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(RedisSays({"ZCARD", "fourbeat:song:s1"}), "6\n");
    for (size_t i = 1; i < players.size(); ++i) {
        EXPECT_EQ(RankOf(b, players[i], "s1"), StoredRank(100 * static_cast<int64_t>(i + 1)));
    }
    EXPECT_EQ(RankOf(b, players[0], "s1"), "1");
}

// Redis dies and comes back empty while uploads are in flight through two servers: every
// upload answered 200 is stored and ranked as its answer says, and the boards end with
// PostgreSQL's ranks.
TEST_F(SharedStoreTest, ARedisKillWithUploadsInFlightLosesNoAcknowledgedScore) {
    Node a = StartNode();
    Node b = StartNode();
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) players.push_back(NewPlayer(i % 2 ? a : b, "d" + std::to_string(i)));
    std::vector<std::atomic<int64_t>> acknowledged(players.size());
    std::atomic<int> redisGone{0};  // 1 while Redis is down, 2 after
    std::atomic<int> answeredWhileGone{0};
    std::atomic<bool> stop{false};
    std::vector<std::string> wrong(players.size());  // each uploader's first wrong answer
    std::vector<std::thread> uploaders;
    for (size_t p = 0; p < players.size(); ++p) {
        uploaders.emplace_back([&, p] {
            Node own;
            own.client = std::make_unique<httplib::Client>("127.0.0.1", (p % 2 ? a : b).port);
            // Points differ between players, so ranks have no ties.
            for (int64_t point = 10 + static_cast<int64_t>(p); !stop; point += 10) {
                const int gone = redisGone;
                const auto res =
                    Post(own, "/song/record",
                         "user_id=" + players[p].id + "&song_id=s1&action=0&point=" + std::to_string(point),
                         players[p].token);
                if (!res || (res->status != 200 && res->status != 503)) {
                    if (wrong[p].empty())
                        wrong[p] = res ? std::to_string(res->status) + " " + res->body : "no answer";
                    continue;
                }
                if (res->status != 200) continue;
                const auto data = nlohmann::json::parse(res->body)["data"];
                if (std::stoll(data["point"].get<std::string>()) < point ||
                    std::stoll(data["rank"].get<std::string>()) < 1) {
                    if (wrong[p].empty()) wrong[p] = res->body;
                }
                acknowledged[p] = point;
                if (gone == 1 && redisGone == 1) ++answeredWhileGone;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    redisGone = 1;
    redis->Kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    redisGone = 2;
    ASSERT_TRUE(redis->Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stop = true;
    for (std::thread& t : uploaders) t.join();
    for (size_t p = 0; p < players.size(); ++p) EXPECT_EQ(wrong[p], "") << "player " << p;
    EXPECT_GT(answeredWhileGone.load(), 0) << "no upload was taken while Redis was away";

    const auto stored = [&](const Player& player) {
        return std::stoll(postgres->Query(database, "SELECT point FROM scores WHERE user_id = " + player.id));
    };
    for (size_t p = 0; p < players.size(); ++p) EXPECT_GE(stored(players[p]), acknowledged[p].load());
    // The first read of the empty Redis starts the rebuild; the ranks after it are PostgreSQL's.
    RankOf(a, players[0], "s1");
    EXPECT_TRUE(BoardIsBack("s1"));
    for (size_t p = 0; p < players.size(); ++p) {
        EXPECT_EQ(RankOf(p % 2 ? b : a, players[p], "s1"), StoredRank(stored(players[p]))) << "player " << p;
    }
}

// PostgreSQL goes away mid-load: uploads meanwhile get 503 (never a 200 for a score not
// stored), and the servers serve again once it is back, without a restart.
TEST_F(SharedStoreTest, APostgresRestartGivesRefusalsNotFalseSuccessesAndServiceComesBack) {
    Node a = StartNode();
    const Player player = NewPlayer(a, "d1");
    ASSERT_EQ(Upload(a, player, "s1", 1), 200);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> acknowledged{1};
    std::atomic<int> refused{0};
    std::thread uploader([&] {
        Node own;
        own.client = std::make_unique<httplib::Client>("127.0.0.1", a.port);
        for (int64_t point = 2; !stop; ++point) {
            const int status = Upload(own, player, "s1", point);
            if (status == 200) acknowledged = point;
            if (status == 503) ++refused;
            if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    postgres->Kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto during = Post(a, "/song/record",
                             "user_id=" + player.id + "&song_id=s1&action=0&point=999999999", player.token);
    ASSERT_TRUE(during);
    EXPECT_EQ(during->status, 503);
    EXPECT_NE(during->body.find("\"code\":503"), std::string::npos) << during->body;
    ASSERT_TRUE(postgres->Start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    const int64_t before = acknowledged;
    while (acknowledged == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    uploader.join();
    EXPECT_GT(refused.load(), 0);
    EXPECT_GT(acknowledged.load(), before) << "no upload succeeded after PostgreSQL came back";
    // Every acknowledged point is stored; the refused 999999999 is not.
    const int64_t stored =
        std::stoll(postgres->Query(database, "SELECT point FROM scores WHERE user_id = " + player.id));
    EXPECT_GE(stored, acknowledged.load());
    EXPECT_LT(stored, 999999999);
    EXPECT_EQ(Upload(a, player, "s2", 5), 200);
}

TEST_F(SharedStoreTest, AKilledServerLosesNoAcknowledgedScore) {
    Node a = StartNode();
    Node b = StartNode();
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) players.push_back(NewPlayer(a, "d" + std::to_string(i)));
    std::vector<std::atomic<int64_t>> acknowledged(players.size());
    std::atomic<bool> stop{false};
    std::vector<std::thread> uploaders;
    for (size_t p = 0; p < players.size(); ++p) {
        uploaders.emplace_back([&, p] {
            httplib::Client own("127.0.0.1", a.port);
            for (int64_t point = 1; !stop; ++point) {
                const auto res = own.Post(
                    "/song/record", {{"Authorization", "Bearer " + players[p].token}},
                    "user_id=" + players[p].id + "&song_id=s1&action=0&point=" + std::to_string(point),
                    "application/x-www-form-urlencoded");
                if (!res || res->status != 200) return;
                acknowledged[p] = point;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    a.process->Stop(SIGKILL);
    stop = true;
    for (std::thread& t : uploaders) t.join();
    for (size_t p = 0; p < players.size(); ++p) {
        EXPECT_GT(acknowledged[p].load(), 0);
        const auto rows = Ranking(b, players[p].id, "s1", 0);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_GE(std::stoll(rows[0]["point"].get<std::string>()), acknowledged[p].load());
    }
}

}  // namespace
}  // namespace server_test
