// The store and the real fourbeat-server on a small disk of their own: a tmpfs that this test
// mounts in a user namespace of its own (where an unprivileged process may mount one), filled
// up while writes keep coming and then given space again; and a start on the full disk.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TempFolder.h"
#include "server/SqliteStore.h"
#include "tests/server/ClientText.h"
#include "tests/server/FormPost.h"

namespace server_test {
namespace {

// Songs enough that every upload of the run makes a row, so that the database keeps needing
// room.
constexpr int Songs = 20'000;

bool WriteText(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out.flush());
}

// This process as root of a user namespace of its own, with a mount namespace in which it
// mounts a tmpfs of sizeMb at folder; the reason in error when the system does not allow it.
// Must run while the process has one thread.
bool MountSmallDisk(const std::filesystem::path& folder, int sizeMb, std::string& error) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        error = std::string("no user namespace: ") + std::strerror(errno);
        return false;
    }
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        error = "cannot map the user into the namespace";
        return false;
    }
    const std::string options = "size=" + std::to_string(sizeMb) + "m";
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("fourbeat-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        error = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Writes the file until the disk has no byte left.
void FillDisk(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(1 << 16, 'x');
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    close(fd);
}

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(disk);
        std::string error;
        if (!MountSmallDisk(disk, 64, error)) GTEST_SKIP() << error;
        nlohmann::json songs;
        for (int i = 0; i < Songs; ++i) songs["songList"].push_back({{"songID", "s" + std::to_string(i)}});
        std::ofstream(root / "songLib.json") << songs.dump();
    }
    void TearDown() override { umount2(disk.c_str(), MNT_DETACH); }

    std::vector<std::string> Args() const {
        return {"--host",
                "127.0.0.1",
                "--port",
                "0",
                "--db",
                (disk / "server.db").string(),
                "--static",
                std::string(FOURBEAT_ASSETS_DIR) + "/server",
                "--catalogue",
                (root / "songLib.json").string(),
                "--accounts-per-hour",
                "1000",
                "--access-log",
                "off"};
    }

    const TempFolder folder;
    const std::filesystem::path root = folder.Path();
    const std::filesystem::path disk = root / "disk";
};

using server_test::Form;

// Uploads of new bests by every player at once, as fast as they are answered, until stopped.
class Uploaders {
public:
    Uploaders(int port, const std::vector<std::pair<std::string, std::string>>& players)
        : acknowledged(players.size()) {
        for (size_t p = 0; p < players.size(); ++p) {
            threads.emplace_back([this, port, p, player = players[p]] {
                httplib::Client own("127.0.0.1", port);
                own.set_keep_alive(true);
                for (int64_t point = 1; !stopped; ++point) {
                    const std::string reply =
                        Form(own, "/song/record",
                             "user_id=" + player.first + "&song_id=s" + std::to_string(point % Songs) +
                                 "&action=0&point=" + std::to_string(point),
                             player.second);
                    if (reply.find("\"msg\":\"success\"") != std::string::npos) {
                        acknowledged[p] = point;
                        ++taken;
                    } else {
                        ++failed;
                    }
                }
            });
        }
    }
    ~Uploaders() { Stop(); }
    void Stop() {
        stopped = true;
        for (std::thread& t : threads) {
            if (t.joinable()) t.join();
        }
    }
    // Waits until count more uploads have been taken, or timeout passed; true when they were.
    bool AwaitTaken(int64_t count, std::chrono::seconds timeout) const {
        return AwaitGrowth(taken, count, timeout);
    }
    // The same for uploads refused.
    bool AwaitFailed(int64_t count, std::chrono::seconds timeout) const {
        return AwaitGrowth(failed, count, timeout);
    }

    std::vector<std::atomic<int64_t>> acknowledged;
    std::atomic<int64_t> taken{0};
    std::atomic<int64_t> failed{0};

private:
    static bool AwaitGrowth(const std::atomic<int64_t>& count, int64_t by, std::chrono::seconds timeout) {
        const int64_t target = count + by;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (count < target && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return count >= target;
    }

    std::atomic<bool> stopped{false};
    std::vector<std::thread> threads;
};

// Score writes queued faster than they commit, all over a table of players, until stopped;
// the counts of those made durable and those that failed.
class WriteFlood {
public:
    WriteFlood(server::SqliteStore& store, int64_t players)
        : thread([this, &store, players] {
              std::mt19937 random(3);
              for (uint64_t seq = 1; !stopped; ++seq) {
                  while (queued >= 2000 && !stopped)
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  ++queued;
                  const int64_t id = static_cast<int64_t>(random() % players) + 1;
                  store.SaveScoreThen({id, "song", static_cast<int64_t>(seq), seq}, [this](bool ok) {
                      ++(ok ? durable : failed);
                      --queued;
                  });
              }
              while (queued > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }) {}
    ~WriteFlood() {
        stopped = true;
        thread.join();
    }
    // Waits until the count has grown by more than by, or timeout passed; true when it has.
    static bool AwaitMore(const std::atomic<int64_t>& count, int64_t by, std::chrono::seconds timeout) {
        const int64_t target = count + by;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (count <= target && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return count > target;
    }

    std::atomic<int64_t> durable{0};
    std::atomic<int64_t> failed{0};

private:
    std::atomic<bool> stopped{false};
    std::atomic<int> queued{0};
    std::thread thread;
};

// With writes that never pause the log never waits for a quiet moment to start over; once the
// disk is full they fail, and once space returns they are taken again and go on being taken:
// the log does not eat the space that came back.
TEST_F(FullDiskTest, TheStoreTakesWritesAgainOnceSpaceReturnsWhileTheyKeepComing) {
    constexpr int64_t Players = 50'000;
    server::SqliteStore store(disk / "store.db");
    ASSERT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.RunInTransaction([&] {
        for (int64_t id = 1; id <= Players; ++id) {
            if (!store.SaveScore({id, "song", 0, 0})) return false;
        }
        return true;
    }));
    WriteFlood flood(store, Players);
    ASSERT_TRUE(WriteFlood::AwaitMore(flood.durable, 20'000, std::chrono::seconds(30)));
    FillDisk(disk / "filler");
    ASSERT_TRUE(WriteFlood::AwaitMore(flood.failed, 0, std::chrono::seconds(30)));
    std::filesystem::remove(disk / "filler");
    EXPECT_TRUE(WriteFlood::AwaitMore(flood.durable, 20'000, std::chrono::seconds(30)));
    // From then on every write is taken.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const int64_t failedBefore = flood.failed;
    EXPECT_TRUE(WriteFlood::AwaitMore(flood.durable, 50'000, std::chrono::seconds(30)));
    EXPECT_EQ(flood.failed.load(), failedBefore);
}

TEST_F(FullDiskTest, AFullDiskRecoversWithoutARestartWhileWritesKeepComingAndAStartOnItSaysSo) {
    std::vector<std::pair<std::string, std::string>> players;  // id, token
    std::vector<int64_t> acknowledged;
    {
        ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < 8; ++i) {
            const std::string reply = Form(client, "/user", "imei=d" + std::to_string(i) + "&user_name=Abc");
            players.emplace_back(ExtractAccountId(reply), nlohmann::json::parse(reply)["data"]["token"]);
        }
        Uploaders uploaders(port, players);
        ASSERT_TRUE(uploaders.AwaitTaken(200, std::chrono::seconds(30)));

        FillDisk(disk / "filler");
        // Uploads fail while the disk is full, and go on failing. A few may still be taken: a
        // log that has started over writes into space it already holds.
        ASSERT_TRUE(uploaders.AwaitFailed(1, std::chrono::seconds(30)));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(uploaders.AwaitFailed(50, std::chrono::seconds(10)));

        // Space comes back while the uploads go on: they are taken again, and keep being taken.
        std::filesystem::remove(disk / "filler");
        EXPECT_TRUE(uploaders.AwaitTaken(100, std::chrono::seconds(30))) << process.Output();
        EXPECT_TRUE(uploaders.AwaitTaken(500, std::chrono::seconds(30))) << process.Output();
        uploaders.Stop();
        for (const auto& point : uploaders.acknowledged) acknowledged.push_back(point);
        EXPECT_EQ(process.Stop(SIGTERM), 0);
    }

    FillDisk(disk / "filler");
    {
        ServerProcess full(FOURBEAT_SERVER_BINARY, Args());
        EXPECT_EQ(full.Wait(), 1);
        EXPECT_NE(full.Output().find("cannot open the database " + (disk / "server.db").string() +
                                     ": No space left on device"),
                  std::string::npos)
            << full.Output();
    }

    std::filesystem::remove(disk / "filler");
    ServerProcess process(FOURBEAT_SERVER_BINARY, Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    for (size_t p = 0; p < players.size(); ++p) {
        const std::string song = "s" + std::to_string(acknowledged[p] % Songs);
        const auto res = client.Get(
            ("/song/record?user_id=" + players[p].first + "&song_id=" + song + "&skip=0&limit=0").c_str());
        ASSERT_TRUE(res);
        const auto rows = nlohmann::json::parse(res->body)["data"];
        ASSERT_EQ(rows.size(), 1u) << res->body;
        EXPECT_GE(std::stoll(rows[0]["point"].get<std::string>()), acknowledged[p]);
    }
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace server_test
