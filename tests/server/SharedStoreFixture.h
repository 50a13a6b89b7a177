#pragma once
// Several fourbeat-server processes on one real PostgreSQL and one real Redis, both started by
// the test suite; each test has a database and a clean Redis of its own.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TempFolder.h"
#include "tests/server/ClientText.h"
#include "tests/server/StoreProcesses.h"

namespace server_test {

struct Player {
    std::string id;
    std::string token;
};

// One server of the group, with a client of its own.
struct Node {
    std::unique_ptr<ServerProcess> process;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
};

class SharedStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        missing = PostgresServer::Missing() + RedisServer::Missing();
        if (!missing.empty()) return;
        postgres = new PostgresServer();
        redis = new RedisServer();
    }
    static void TearDownTestSuite() {
        delete postgres;
        delete redis;
        postgres = nullptr;
        redis = nullptr;
    }

    void SetUp() override {
        if (!missing.empty()) GTEST_SKIP() << missing;
        ASSERT_TRUE(postgres->Ready()) << "PostgreSQL did not start";
        ASSERT_TRUE(redis->Ready() || redis->Start()) << "Redis did not start";
        // A database and a clean Redis of the test's own.
        static int next = 0;
        database = "t" + std::to_string(getpid()) + "x" + std::to_string(next++);
        ASSERT_TRUE(postgres->CreateDatabase(database));
        Flush();
        std::ofstream(catalogue) << R"({"songList": [{"songID": "s1"}, {"songID": "s2"}]})";
    }

    std::vector<std::string> Args() const {
        return {"--host",      "127.0.0.1",
                "--port",      "0",
                "--postgres",  postgres->Conninfo(database),
                "--redis",     redis->Address(),
                "--static",    std::string(FOURBEAT_ASSETS_DIR) + "/server",
                "--catalogue", catalogue.string()};
    }

    Node StartNode() {
        Node node;
        node.process = std::make_unique<ServerProcess>(FOURBEAT_SERVER_BINARY, Args());
        node.port = node.process->Port();
        EXPECT_GT(node.port, 0) << node.process->Output();
        node.client = std::make_unique<httplib::Client>("127.0.0.1", node.port);
        node.client->set_read_timeout(std::chrono::seconds(10));
        return node;
    }

    static void Flush() { RedisSays({"FLUSHALL"}); }

    // What redis-cli prints for the command.
    static std::string RedisSays(const std::vector<std::string>& command) {
        std::vector<std::string> args{"-s", redis->Address()};
        args.insert(args.end(), command.begin(), command.end());
        ServerProcess cli(RedisServer::Cli(), args);
        cli.Wait();
        return cli.Output();
    }

    // True once Redis holds the song's whole board again (within 10 s).
    static bool BoardIsBack(const std::string& song) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (RedisSays({"EXISTS", "fourbeat:song:" + song + ":ready"}) != "1\n") {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    static httplib::Result Post(Node& node, const std::string& path, const std::string& form,
                                const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return node.client->Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
    }

    static Player NewPlayer(Node& node, const std::string& imei) {
        const auto res = Post(node, "/user", "imei=" + imei + "&user_name=Abc");
        if (!res || res->status != 200) return {};
        return {ExtractAccountId(res->body), nlohmann::json::parse(res->body)["data"]["token"]};
    }

    static int Upload(Node& node, const Player& player, const std::string& song, int64_t point) {
        const auto res =
            Post(node, "/song/record",
                 "user_id=" + player.id + "&song_id=" + song + "&action=0&point=" + std::to_string(point),
                 player.token);
        return res ? res->status : 0;
    }

    // The song's rows (rank, user, point) and the user's own row last, as the server answers.
    static std::vector<nlohmann::json> Ranking(Node& node, const std::string& userId, const std::string& song,
                                               int limit) {
        const auto res = node.client->Get(
            ("/song/record?user_id=" + userId + "&song_id=" + song + "&skip=0&limit=" + std::to_string(limit))
                .c_str());
        if (!res || res->status != 200) {
            ADD_FAILURE() << "ranking of " << song << ": " << (res ? res->body : "no answer");
            return {};
        }
        const auto reply = nlohmann::json::parse(res->body);
        std::vector<nlohmann::json> rows;
        for (const auto& row : reply["data"]) rows.push_back(row);
        return rows;
    }

    static std::string RankOf(Node& node, const Player& player, const std::string& song) {
        const auto rows = Ranking(node, player.id, song, 0);
        return rows.empty() ? "" : rows.back()["rank"].get<std::string>();
    }

    // How many players PostgreSQL has ahead of the one with point on s1, plus one.
    std::string StoredRank(int64_t point) {
        return std::to_string(std::stoll(postgres->Query(
                                  database, "SELECT count(*) FROM scores WHERE song_id = 's1' AND point > " +
                                                std::to_string(point))) +
                              1);
    }

    static inline std::string missing;
    static inline PostgresServer* postgres = nullptr;
    static inline RedisServer* redis = nullptr;
    std::string database;
    const TempFolder folder;
    const std::filesystem::path catalogue = folder / "songLib.json";
};

}  // namespace server_test
