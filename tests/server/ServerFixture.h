#pragma once
// A game server running in this process on a free loopback port, over a fresh database in a
// temporary folder, with a clock the test sets.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "server/GameServer.h"
#include "server/SqliteStore.h"

namespace server_test {

struct Account {
    std::string id;
    std::string token;
};

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartServer();
    void StopServer();
    // The store the server runs on; a test may give it one of its own kind.
    virtual std::unique_ptr<server::SqliteStore> OpenStore(const std::filesystem::path& file);

    // Form POST / GET with an optional bearer token.
    httplib::Result Post(const std::string& path, const std::string& form, const std::string& token = "");
    httplib::Result Get(const std::string& path, const std::string& token = "");

    // POST /user as the client sends it; the id read the client's way.
    Account NewAccount(const std::string& name, const std::string& imei = "device");
    int Upload(const Account& account, const std::string& song, int64_t point);
    // The rows of a per-song ranking, split and parsed the client's way.
    std::vector<nlohmann::ordered_json> Ranking(const std::string& userId, const std::string& song, int skip,
                                                int limit);
    std::string RewardList(const std::string& userId);

    // The server's settings: StartServer fills in the folder and the clock. Tests may change
    // the rest and restart the server.
    server::GameServerConfig config;
    const TempFolder folder;  // removed with the fixture
    const std::filesystem::path root = folder.Path();
    std::filesystem::path staticDir;
    std::string host = "127.0.0.1";  // the loopback address the server listens on
    std::atomic<int64_t> clockMs{1'700'000'000'000};
    std::unique_ptr<server::SqliteStore> store;
    std::unique_ptr<server::GameServer> game;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::thread serving;
};

}  // namespace server_test
