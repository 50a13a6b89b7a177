/*
 * Runs a GameServer on a thread of the test program and talks to it over HTTP. SetUp lays out the
 * static folder and the settings, then StartServer opens the store, binds a port and starts
 * listening; StopServer undoes this in reverse. The request helpers use the one client made by
 * StartServer, so they work only while the server is up. A test can stop, change config and start
 * again on the same database file.
 */
#include "tests/server/ServerFixture.h"

#include <fstream>

#include "tests/server/ClientText.h"

namespace server_test {

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given, so a test can compare served bytes with this text.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

void ServerFixture::SetUp() {
    staticDir = root / "static";
    std::filesystem::create_directories(staticDir);
    std::filesystem::copy_file(std::filesystem::path(FOURBEAT_ASSETS_DIR) / "server" / "daily_rewards.json",
                               staticDir / "daily_rewards.json");
    WriteFile(staticDir / "protocol" / "tos.txt", "Terms of service\n");
    // Lies beside the static folder, not in it, so a request that climbs out of that folder would
    // show this text.
    WriteFile(root / "secret.txt", "TOP-SECRET");
    config.catalogue =
        server::SongCatalogue({"song0", "song1", "song2", "song3", "edge", std::string(64, 's')});
    // Many accounts from one address: the limits get tests of their own.
    config.accountsPerHour = 1'000'000;
    config.failedLoginsPerHour = 1'000'000;
    config.loginsPerHour = 1'000'000;
    StartServer();
}

void ServerFixture::TearDown() {
    StopServer();
}

void ServerFixture::StartServer() {
    store = OpenStore(root / "server.db");
    ASSERT_TRUE(store->IsOpen());
    config.staticDir = staticDir;
    // Read through an atomic, since the server's threads ask for the time while the test moves it.
    config.nowMs = [this] { return clockMs.load(); };
    game = std::make_unique<server::GameServer>(*store, config);
    ASSERT_TRUE(game->Load());
    std::string error;
    // Port 0 lets the system choose a free one, so test programs can run side by side; Bind
    // returns the port chosen.
    port = game->Bind(host, 0, error);
    ASSERT_GT(port, 0) << error;
    // Listen blocks until Stop, so it needs its own thread. The wait for IsRunning below keeps the
    // first request from arriving before the server is ready.
    serving = std::thread([this] { game->Listen(); });
    while (!game->IsRunning()) std::this_thread::yield();
    client = std::make_unique<httplib::Client>(host, port);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
}

void ServerFixture::StopServer() {
    // Makes a second call harmless, as when a test stops the server itself before TearDown.
    if (!game) return;
    game->Stop();
    // Stop makes Listen return, so the join has to follow it. The game goes before the store
    // because it holds a reference to it.
    serving.join();
    client.reset();
    game.reset();
    store.reset();
}

std::unique_ptr<server::SqliteStore> ServerFixture::OpenStore(const std::filesystem::path& file) {
    return std::make_unique<server::SqliteStore>(file);
}

httplib::Result ServerFixture::Post(const std::string& path, const std::string& form,
                                    const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client->Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
}

httplib::Result ServerFixture::Get(const std::string& path, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client->Get(path.c_str(), headers);
}

Account ServerFixture::NewAccount(const std::string& name, const std::string& imei) {
    const auto res = Post("/user", "imei=" + imei + "&user_name=" + name);
    if (!res || res->status != 200) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // an empty account returned.
        ADD_FAILURE() << "account request failed";
        return {};
    }
    const auto reply = nlohmann::json::parse(res->body);
    return Account{ExtractAccountId(res->body), reply["data"].value("token", "")};
}

int ServerFixture::Upload(const Account& account, const std::string& song, int64_t point) {
    const auto res =
        Post("/song/record",
             "user_id=" + account.id + "&song_id=" + song + "&action=0&point=" + std::to_string(point),
             account.token);
    // -1 means no reply came at all, which no HTTP status can be confused with.
    return res ? res->status : -1;
}

std::vector<nlohmann::ordered_json> ServerFixture::Ranking(const std::string& userId, const std::string& song,
                                                           int skip, int limit) {
    const auto res = Get("/song/record?user_id=" + userId + "&song_id=" + song +
                         "&skip=" + std::to_string(skip) + "&limit=" + std::to_string(limit));
    std::vector<nlohmann::ordered_json> rows;
    if (!res || res->status != 200) {
        ADD_FAILURE() << "ranking request failed";
        return rows;
    }
    const auto reply = nlohmann::ordered_json::parse(res->body);
    EXPECT_EQ(reply["head"]["msg"], "success");
    // ordered_json keeps the members in the order they arrived, so the dumped text has the
    // server's own order when SplitRows cuts it up the client's way.
    const std::string data = reply["data"].dump();
    if (data == "[]") return rows;
    for (const std::string& piece : SplitRows(data)) rows.push_back(nlohmann::ordered_json::parse(piece));
    return rows;
}

std::string ServerFixture::RewardList(const std::string& userId) {
    const auto res = Get("/sign/rewardlist?user_id=" + userId);
    return res ? res->body : std::string();
}

}  // namespace server_test
