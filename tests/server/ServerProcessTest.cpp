// The real fourbeat-server binary: started on a free loopback port, stopped with SIGTERM,
// started again on the same database.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TempFolder.h"
#include "server/Secrets.h"
#include "server/SqliteStore.h"
#include "tests/server/ClientText.h"
#include "tests/server/RawConnection.h"
#include "tests/server/FormPost.h"

namespace server_test {
namespace {

// Gives each test its own folder with a database path and a two-song catalogue, while the static
// files are the real assets. Tests start the binary with Args, check that Port is above zero
// before connecting, and may start it again on the same database.
class ServerProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> Args(const std::vector<std::string>& extra = {}) const {
        // The order matters to APortInUseIsAnErrorAtStart, which overwrites index 3, the value
        // after --port. Extra options go at the end so that index stays put. Port 0 has the system
        // pick a free port.
        std::vector<std::string> args = {"--host",      "127.0.0.1",
                                         "--port",      "0",
                                         "--db",        (root / "server.db").string(),
                                         "--static",    std::string(FOURBEAT_ASSETS_DIR) + "/server",
                                         "--catalogue", catalogue.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    void SetUp() override {
        std::ofstream(catalogue) << R"({"songList": [{"songID": "s1"}, {"songID": "s2"}]})";
    }

    const TempFolder folder;  // the database and the catalogue
    // Members are initialised in the order declared, so folder must stay above root and root above
    // catalogue.
    const std::filesystem::path root = folder.Path();
    const std::filesystem::path catalogue = root / "songLib.json";
};

using server_test::Form;

// The first process lives in a block of its own, so it is gone before the second one opens the
// same database. The ranking is fetched on either side of the restart and compared as raw text,
// which covers order, ranks and field layout at once.
TEST_F(ServerProcessTest, StopsCleanlyAndRanksEveryScoreAfterARestart) {
    std::vector<std::pair<std::string, std::string>> players;  // id, token
    std::string rankingBefore;
    {
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < 12; ++i) {
            const std::string reply =
                Form(client, "/user", "imei=device" + std::to_string(i) + "&user_name=Abcdef");
            const auto json = nlohmann::json::parse(reply);
            players.emplace_back(ExtractAccountId(reply), json["data"]["token"]);
            // i % 4 gives 0, 1000, 2000 and 3000 points to three players each. The ties matter:
            // their order must come out the same after the restart, not only the order of the
            // scores.
            const std::string recorded =
                Form(client, "/song/record",
                     "user_id=" + players.back().first +
                         "&song_id=s1&action=0&point=" + std::to_string(1000 * (i % 4)),
                     players.back().second);
            ASSERT_NE(recorded.find("\"msg\":\"success\""), std::string::npos) << recorded;
        }
        Form(client, "/user/register", "account=carol&password=sesame123&user_name=Carol&avatar=");
        // A login puts the password in the path, so the log checks below have something to find if
        // it were written out.
        ASSERT_EQ(client.Get("/user/carol/sesame123")->status, 200);
        rankingBefore =
            client.Get(("/song/record?user_id=" + players[0].first + "&song_id=s1&skip=0&limit=20").c_str())
                ->body;
        // The log is read only after the process has ended, when the lines for these requests and
        // the closing message have been written.
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        const std::string log = process.Output();
        EXPECT_NE(log.find("POST /song/record 200 "), std::string::npos) << log;
        EXPECT_NE(log.find("GET /user/carol/- 200 "), std::string::npos) << log;
        EXPECT_EQ(log.find("sesame123"), std::string::npos) << log;
        // Tokens travel in the Authorization header, and none of the twelve may show up in the log
        // either.
        for (const auto& player : players) EXPECT_EQ(log.find(player.second), std::string::npos);
        EXPECT_NE(log.find("fourbeat-server: stopped"), std::string::npos) << log;
    }
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    const std::string rankingAfter =
        client.Get(("/song/record?user_id=" + players[0].first + "&song_id=s1&skip=0&limit=20").c_str())
            ->body;
    EXPECT_EQ(rankingAfter, rankingBefore);
    // The asking player's own row comes first and the board follows, so 12 players make 13 rows.
    // Carol has registered but uploaded nothing and is not among them.
    EXPECT_EQ(SplitRows(nlohmann::json::parse(rankingAfter)["data"].dump()).size(), 13u);
    // Tokens handed out before the restart still sign uploads.
    const std::string recorded =
        Form(client, "/song/record", "user_id=" + players[0].first + "&song_id=s1&action=0&point=5000",
             players[0].second);
    // 5000 is above the best earlier score of 3000, so the upload takes first place, which shows
    // both that the old token was accepted and that the score was ranked.
    EXPECT_NE(recorded.find("\"rank\":\"1\""), std::string::npos) << recorded;
    EXPECT_EQ(process.Stop(SIGINT), 0);
}

// Uploads on several connections at once, each player's points rising, until the server is
// stopped with the signal; after a restart every acknowledged score is there.
TEST_F(ServerProcessTest, EveryAcknowledgedScoreSurvivesATermOrAKillMidWrites) {
    // SIGTERM lets the server finish in order, while SIGKILL ends it wherever it happens to be;
    // the same promise must hold for both.
    for (const int signal : {SIGTERM, SIGKILL}) {
        // The second round needs a fresh database, or the first round's players would still be in
        // it.
        std::filesystem::remove(root / "server.db");
        std::vector<std::pair<std::string, std::string>> players;  // id, token
        // Sized once here and never grown, because atomics cannot be moved. Zero stands for a
        // player with nothing acknowledged yet.
        std::vector<std::atomic<int64_t>> acknowledged(8);
        {
            ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
            const int port = process.Port();
            ASSERT_GT(port, 0) << process.Output();
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < 8; ++i) {
                const std::string reply =
                    Form(client, "/user", "imei=d" + std::to_string(i) + "&user_name=Abc");
                players.emplace_back(ExtractAccountId(reply), nlohmann::json::parse(reply)["data"]["token"]);
            }
            std::atomic<bool> stopped{false};
            std::vector<std::thread> uploaders;
            for (size_t p = 0; p < players.size(); ++p) {
                // p is captured by value, since the loop changes it while the threads run; the
                // rest is shared and outlives them, as they are joined before the block ends.
                uploaders.emplace_back([&, p] {
                    httplib::Client own("127.0.0.1", port);
                    // Points rise by one with each upload, so each is a new best and the stored
                    // score tells how far the player got.
                    for (int64_t point = 1; !stopped; ++point) {
                        const std::string reply =
                            Form(own, "/song/record",
                                 "user_id=" + players[p].first +
                                     "&song_id=s1&action=0&point=" + std::to_string(point),
                                 players[p].second);
                        // A request cut off by the stop has no success in its reply, and the
                        // thread ends without recording that point.
                        if (reply.find("\"msg\":\"success\"") == std::string::npos) return;
                        // Stored only after the reply has been read, so the value can lag behind
                        // the database but not run ahead of it.
                        acknowledged[p] = point;
                    }
                });
            }
            // Every uploader has been answered at least once, and is still writing.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            const auto allAcknowledged = [&] {
                return std::all_of(acknowledged.begin(), acknowledged.end(),
                                   [](const auto& a) { return a > 0; });
            };
            while (!allAcknowledged() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The signal goes out before stopped is set, so the uploaders are still sending when
            // it lands. The exit code is not checked, because a killed process cannot exit with 0.
            process.Stop(signal);
            stopped = true;
            for (std::thread& t : uploaders) t.join();
        }
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        for (size_t p = 0; p < players.size(); ++p) {
            // Without this, a run in which nothing was acknowledged would pass the comparison
            // below with any stored score.
            EXPECT_GT(acknowledged[p].load(), 0) << "signal " << signal;
            const auto res = client.Get(
                ("/song/record?user_id=" + players[p].first + "&song_id=s1&skip=0&limit=0").c_str());
            ASSERT_TRUE(res);
            const auto rows = nlohmann::json::parse(res->body)["data"];
            ASSERT_EQ(rows.size(), 1u);
            // At least, not equal: a score may be committed and its reply lost in the stop. With
            // 41 acknowledged, a stored 42 is right and a stored 40 is a broken promise.
            EXPECT_GE(std::stoll(rows[0]["point"].get<std::string>()), acknowledged[p].load())
                << "signal " << signal;
        }
        EXPECT_EQ(process.Stop(SIGTERM), 0);
    }
}

// Players with a score each and a token, written straight into the database before the
// server starts: uploads for them touch pages all over the table, as on a real board.
std::vector<std::pair<std::string, std::string>> SeedPlayers(const std::filesystem::path& db, int count) {
    std::vector<std::pair<std::string, std::string>> players;  // id, token
    // Local to this function, so the database is closed again before the server process opens it.
    server::SqliteStore store(db);
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // One transaction holds all the inserts; a commit for each of 50,000 players would take far
    // longer than the test itself.
    const bool seeded = store.RunInTransaction([&] {
        for (int i = 0; i < count; ++i) {
            server::NewUser user;
            user.userName = "Abc";
            user.imei = "d" + std::to_string(i);
            const std::string token = server::NewToken();
            // Only the hash goes into the database, so the plain token is kept in the returned
            // list, where the uploaders need it.
            const auto userId = store.CreateUser(user, server::HashToken(token), now);
            // Scores run from 1000 to 1996, well under the 10,000 at which the uploaders begin, so
            // the first upload for a player already beats the seeded one.
            if (!userId || !store.SaveScore({*userId, "s1", 1000 + i % 997, static_cast<uint64_t>(i + 1)}))
                return false;
            players.emplace_back(std::to_string(*userId), token);
        }
        return true;
    });
    EXPECT_TRUE(seeded);
    return players;
}

// Every upload a new best for one of 50,000 players, on 16 kept-alive connections as fast as
// the server answers them, for a minute: the write-ahead log stays under 64 MB all along, and
// every upload is taken.
TEST_F(ServerProcessTest, AMinuteOfNewBestsAtFullRateKeepsTheWriteAheadLogUnder64MB) {
    constexpr int Uploaders = 16;
    const auto players = SeedPlayers(root / "server.db", 50'000);
    ASSERT_EQ(players.size(), 50'000u);
    // 50,000 players over 16 uploaders is 3125 each: uploader 0 has players 0 to 3124, uploader 1
    // has 3125 to 6249, and so on. No two threads write for the same player.
    const size_t playersEach = players.size() / Uploaders;
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    std::atomic<bool> stopped{false};
    std::atomic<int64_t> taken{0};
    std::atomic<int64_t> refused{0};
    std::vector<std::thread> uploaders;
    for (int u = 0; u < Uploaders; ++u) {
        uploaders.emplace_back([&, u] {
            httplib::Client own("127.0.0.1", port);
            own.set_keep_alive(true);
            // Seeded with the uploader's number, so each thread picks its players in the same
            // order in every run.
            std::mt19937 random(u);
            // Above every seeded score, and rising: each uploader has players of its own.
            for (int64_t point = 10'000; !stopped; ++point) {
                const auto& player = players[u * playersEach + random() % playersEach];
                const std::string reply =
                    Form(own, "/song/record",
                         "user_id=" + player.first + "&song_id=s1&action=0&point=" + std::to_string(point),
                         player.second);
                // The condition chooses which counter goes up. Both are atomic, as all 16 threads
                // share them.
                ++(reply.find("\"msg\":\"success\"") != std::string::npos ? taken : refused);
            }
        });
    }
    uintmax_t largest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        std::error_code missing;
        // The error_code form does not throw when the log does not exist. The size is then the
        // largest uintmax_t, so it must be skipped, or it would become the maximum.
        const uintmax_t size = std::filesystem::file_size(root / "server.db-wal", missing);
        if (!missing) largest = std::max(largest, size);
        // The log's size is sampled about 50 times a second, so the figure is the largest one seen
        // rather than a certain peak.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stopped = true;
    // The uploaders finish before the server is told to stop, so an upload cut off by shutdown
    // cannot count as refused.
    for (std::thread& t : uploaders) t.join();
    // 64u << 20 is 67,108,864 bytes, and the printed figure uses the same 1 << 20 as its megabyte.
    EXPECT_LT(largest, 64u << 20);
    EXPECT_GT(taken.load(), 0);
    EXPECT_EQ(refused.load(), 0);
    std::printf("%lld uploads taken in 60 s, the log at most %.1f MB\n", static_cast<long long>(taken.load()),
                static_cast<double>(largest) / (1 << 20));
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

// The client stays alive, with its connection open and idle, while the server is stopped. The
// score uploaded over that connection must be in the database when the next process reads it.
TEST_F(ServerProcessTest, AnIdleKeptAliveConnectionDoesNotHoldUpAStop) {
    std::string id;
    {
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        // The client keeps its connection open between requests, as the game's does.
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        const std::string reply = Form(client, "/user", "imei=device&user_name=Abcdef");
        id = ExtractAccountId(reply);
        const std::string token = nlohmann::json::parse(reply)["data"]["token"];
        ASSERT_NE(Form(client, "/song/record", "user_id=" + id + "&song_id=s1&action=0&point=77", token)
                      .find("\"msg\":\"success\""),
                  std::string::npos);
        // An exit code of 0 and the closing message show that the server ended by its own
        // shutdown.
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        EXPECT_NE(process.Output().find("fourbeat-server: stopped"), std::string::npos) << process.Output();
    }
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    const auto ranking = client.Get(("/song/record?user_id=" + id + "&song_id=s1&skip=0&limit=0").c_str());
    ASSERT_TRUE(ranking);
    // She is the only player with a score on this board, so the first rank and the 77 points both
    // come from the upload made before the stop.
    EXPECT_NE(ranking->body.find("\"rank\":\"1\""), std::string::npos) << ranking->body;
    EXPECT_NE(ranking->body.find("\"point\":\"77\""), std::string::npos) << ranking->body;
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

// Sends logins and registrations whose paths or field names are spelled in ways the log has to see
// through, then searches the whole output for the passwords. RawConnection is used because an HTTP
// client might rewrite such targets before sending them.
TEST_F(ServerProcessTest, PercentEncodedLoginsReachTheLogWithoutTheirPasswords) {
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    // Carol exists with this password, so the targets that do reach the login are real ones. Her
    // own registration carries the password in the form body, not in the target.
    Form(client, "/user/register", "account=carol&password=sesame123&user_name=Carol&avatar=");
    // The registrations put the password in the query, under a name with one letter escaped. %252F
    // decodes to %2F and only a second time to a slash, so it becomes a login path only when
    // decoded twice.
    const std::string requests[] = {
        "GET /%75ser/carol/sesame123 HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /user%2Fcarol/sesame123 HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /user/carol%2Fsesame123 HTTP/1.1\r\nHost: x\r\n\r\n",
        "POST /user/register?account=dave&%u0070assword=secret99&user_name=Dave&avatar= HTTP/1.1\r\n"
        "Host: x\r\nContent-Length: 0\r\n\r\n",
        "POST /user/register?account=erin&pass%77ord=secret99&user_name=Erin&avatar= HTTP/1.1\r\n"
        "Host: x\r\nContent-Length: 0\r\n\r\n",
        "GET /user%252Fcarol%252Fsesame123 HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /USER/carol/sesame123 HTTP/1.1\r\nHost: x\r\n\r\n",
    };
    for (const std::string& request : requests) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.Send(request));
        // Some of these are not found and some succeed, so only an answer is required; the log is
        // what is being tested.
        EXPECT_NE(connection.ReceiveReply(10000).find("HTTP/1.1 "), std::string::npos) << request;
    }
    // The absolute form, which an HTTP/1.1 server must take, and dot segments are logins.
    for (const std::string& target : {"http://127.0.0.1:" + std::to_string(port) + "/user/carol/sesame123",
                                      std::string("/./user/carol/sesame123")}) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"));
        const std::string reply = connection.ReceiveReply(10000);
        EXPECT_NE(reply.find("HTTP/1.1 200 "), std::string::npos) << target << "\n" << reply;
        // A token in the reply proves the request was taken as a login, not merely answered with
        // 200.
        EXPECT_NE(reply.find("\"token\""), std::string::npos) << target << "\n" << reply;
    }
    // The process is stopped before its output is read, so that no late log line escapes the
    // search.
    EXPECT_EQ(process.Stop(SIGTERM), 0);
    const std::string log = process.Output();
    EXPECT_EQ(log.find("sesame123"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret99"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /user/carol/- 200 "), std::string::npos) << log;
    // Paths are matched by case, so /USER is no login and gets a 404, yet its last segment is
    // hidden all the same: it may well be a mistyped login.
    EXPECT_NE(log.find("GET /USER/carol/- 404 "), std::string::npos) << log;
}

// Runs the server three times: with a log file, with the log off, and with a file that cannot be
// opened.
TEST_F(ServerProcessTest, TheAccessLogGoesToItsFileOrNowhere) {
    const std::filesystem::path file = root / "access.log";
    {
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args({"--access-log", file.string()}));
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        ASSERT_EQ(client.Get("/protocol/tos.txt")->status, 200);
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        std::ifstream in(file);
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(logged.find("GET /protocol/tos.txt 200 "), std::string::npos) << logged;
        // Request lines go to the file instead of the process's output, while the server's own
        // messages, such as the closing one, still go to the output.
        EXPECT_EQ(process.Output().find("GET /protocol/tos.txt"), std::string::npos) << process.Output();
        EXPECT_NE(process.Output().find("fourbeat-server: stopped"), std::string::npos) << process.Output();
    }
    {
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args({"--access-log", "off"}));
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        ASSERT_EQ(client.Get("/protocol/tos.txt")->status, 200);
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        EXPECT_EQ(process.Output().find("GET /protocol/tos.txt"), std::string::npos) << process.Output();
    }
    ServerProcess refused(FOURBEAT_SERVER_BINARY,
                          Args({"--access-log", (root / "none" / "access.log").string()}));
    // The folder "none" does not exist, so the server gives up at start with exit code 1 and the
    // system's reason. Wait is used in place of Stop because the process ends by itself.
    EXPECT_EQ(refused.Wait(), 1);
    EXPECT_NE(refused.Output().find("cannot open the access log " + (root / "none" / "access.log").string() +
                                    ": No such file or directory"),
              std::string::npos)
        << refused.Output();
}

// Connections that send their header a byte at a time, as a slow or hostile client does.
std::vector<std::unique_ptr<RawConnection>> OpenDrippers(int port, int count) {
    // Held by pointer because a RawConnection can be neither copied nor moved. The connections
    // stay open for as long as the caller keeps the vector.
    std::vector<std::unique_ptr<RawConnection>> drippers;
    for (int i = 0; i < count; ++i) {
        drippers.push_back(std::make_unique<RawConnection>(port));
        EXPECT_TRUE(drippers.back()->IsOpen());
    }
    return drippers;
}

void DripOneByte(std::vector<std::unique_ptr<RawConnection>>& drippers, int step) {
    static const std::string header = "GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    // All connections get the same byte: step 0 sends G, step 1 sends E. The header holds no blank
    // line, not even where it wraps around, so the request is not completed however many steps are
    // taken. Send's result is ignored, since the server may already have hung up.
    for (auto& dripper : drippers) dripper->Send(std::string(1, header[step % header.size()]));
}

TEST_F(ServerProcessTest, DrippingConnectionsDoNotHoldUpOtherClientsAndRunOutOfTime) {
    ServerProcess process(FOURBEAT_SERVER_BINARY,
                          Args({"--request-timeout", "2", "--connections-per-address", "400"}));
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    auto drippers = OpenDrippers(port, 200);
    httplib::Client client("127.0.0.1", port);
    // A request held up behind the drippers fails after 5 s instead of stalling the test.
    client.set_read_timeout(5);
    // Every client request is answered between two drips, while all 200 connections hang.
    for (int step = 0; step < 4; ++step) {
        DripOneByte(drippers, step);
        for (int i = 0; i < 5; ++i) {
            const auto res = client.Get("/protocol/tos.txt");
            ASSERT_TRUE(res) << "step " << step;
            EXPECT_EQ(res->status, 200);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // The whole header was due within 2 s of connecting: the server hangs up on every dripper.
    for (auto& dripper : drippers) EXPECT_TRUE(dripper->ClosedWithin(10000));
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

// Keeps the default request timeout, so the stop itself has to deal with 200 unfinished headers
// and one idle connection rather than find them already closed.
TEST_F(ServerProcessTest, StopsWithinSecondsWhileConnectionsDrip) {
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args({"--connections-per-address", "400"}));
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    auto drippers = OpenDrippers(port, 200);
    DripOneByte(drippers, 0);
    RawConnection idle(port);  // kept alive after one answered request
    ASSERT_TRUE(idle.Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n\r\n"));
    // Reading the reply first makes sure this connection is idle between requests, not still being
    // served, when the signal arrives.
    ASSERT_NE(idle.ReceiveReply(10000).find("200 OK"), std::string::npos);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(process.Stop(SIGTERM), 0);
    // Measured around Stop alone, so the time spent opening the connections does not count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(process.Output().find("fourbeat-server: stopped"), std::string::npos) << process.Output();
}

TEST_F(ServerProcessTest, ConnectionsBeyondTheAddressLimitAreAnswered503) {
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args({"--connections-per-address", "3"}));
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(held.back()->Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n\r\n"));
        // Each reply is read before the next connection opens, so the server has admitted all
        // three by the time the fourth arrives. HTTP/1.1 keeps them open afterwards, and they go
        // on counting towards the limit.
        EXPECT_NE(held.back()->ReceiveReply(10000).find("200 OK"), std::string::npos);
    }
    RawConnection extra(port);
    // The result is not checked, as the server may refuse the connection without reading the
    // request; the reply is what counts.
    extra.Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string refused = extra.ReceiveReply(10000);
    EXPECT_NE(refused.find("HTTP/1.1 503"), std::string::npos) << refused;
    // The status is repeated in the JSON body, as a client that reads only the body would need.
    EXPECT_NE(refused.find("\"code\":503"), std::string::npos) << refused;
    // Once one closes, the address may connect again (as soon as the server has seen it go).
    held.pop_back();
    bool admitted = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!admitted && std::chrono::steady_clock::now() < deadline) {
        // Made anew on each try and closed at the end of it, so a refused attempt does not use up
        // the place it is waiting for.
        RawConnection again(port);
        again.Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n\r\n");
        admitted = again.ReceiveReply(10000).find("200 OK") != std::string::npos;
        if (!admitted) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(admitted);
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

// Slow connections from many addresses fill the server's cap: the ones that have waited
// longest for their request are closed to make room, so a client that sends its request at
// once is served.
TEST_F(ServerProcessTest, APromptClientIsServedWhenSlowConnectionsFillTheCap) {
    // Three addresses with 20 connections each come to 60, which fills the total cap without any
    // address going over its own limit.
    ServerProcess process(FOURBEAT_SERVER_BINARY,
                          Args({"--max-connections", "60", "--connections-per-address", "20"}));
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        for (int i = 0; i < 20; ++i) {
            slow.push_back(std::make_unique<RawConnection>(port, from));
            // Ends after one line break, so the blank line that would complete the header is
            // missing and the server goes on waiting for it.
            ASSERT_TRUE(slow.back()->Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n")) << from;
        }
    }
    // Every one of them is in (the server has read their first bytes) before the prompt ones come.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 5; ++i) {
        RawConnection prompt(port);
        ASSERT_TRUE(prompt.Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\n\r\n"));
        const std::string reply = prompt.ReceiveReply(10000);
        EXPECT_NE(reply.find("HTTP/1.1 200 "), std::string::npos) << i << "\n" << reply;
    }
    // Room was made from the slow ones, the oldest first.
    size_t closed = 0;
    // Each connection still open costs the full 100 ms, so checking all 60 takes about 6 s at
    // most.
    for (auto& connection : slow) closed += connection->ClosedWithin(100) ? 1 : 0;
    EXPECT_GE(closed, 5u);
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

TEST_F(ServerProcessTest, OversizedHeadersAreAnswered431) {
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    RawConnection connection(port);
    // The one field is 20,000 bytes long. Send's result is ignored because the server may answer
    // and close before it has taken them all.
    connection.Send("GET /protocol/tos.txt HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'a') +
                    "\r\n\r\n");
    const std::string reply = connection.ReceiveReply(10000);
    // Only the first 200 characters are shown on failure, enough for the status line.
    EXPECT_NE(reply.find("HTTP/1.1 431"), std::string::npos) << reply.substr(0, 200);
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

// The second server is given the port the first one holds and must exit with 1 and name the
// address. The first keeps running and still stops with 0.
TEST_F(ServerProcessTest, APortInUseIsAnErrorAtStart) {
    ServerProcess first(FOURBEAT_SERVER_BINARY, Args());
    const int port = first.Port();
    ASSERT_GT(port, 0) << first.Output();
    auto args = Args();
    // Index 3 is the value after --port in Args, where the 0 is replaced by the port already
    // taken.
    args[3] = std::to_string(port);
    ServerProcess second(FOURBEAT_SERVER_BINARY, args);
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Output().find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << second.Output();
    EXPECT_EQ(first.Stop(SIGTERM), 0);
}

// These runs end by themselves, so they are waited for, not stopped, and they need no database or
// catalogue. Bad options exit with 2, apart from the 1 used when a server with good options cannot
// start.
TEST_F(ServerProcessTest, HelpAndBadOptions) {
    ServerProcess help(FOURBEAT_SERVER_BINARY, {"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Output().find("--static DIR"), std::string::npos);
    // 70000 is above 65535, the highest port there is.
    ServerProcess bad(FOURBEAT_SERVER_BINARY, {"--port", "70000"});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.Output().find("--port needs a number"), std::string::npos);
    EXPECT_NE(bad.Output().find("Try 'fourbeat-server --help' for more information."), std::string::npos)
        << bad.Output();
    ServerProcess version(FOURBEAT_SERVER_BINARY, {"--version"});
    EXPECT_EQ(version.Wait(), 0);
    // Only the start of the output is fixed, up to the "0.", so later numbers may change freely.
    EXPECT_EQ(version.Output().rfind("fourbeat-server 0.", 0), 0u) << version.Output();
}

}  // namespace
}  // namespace server_test
