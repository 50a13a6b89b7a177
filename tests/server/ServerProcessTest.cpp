// The real fourbeat-server binary: started on a free loopback port, stopped with SIGTERM,
// started again on the same database.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "tests/server/ClientText.h"

namespace server_test {
namespace {

// One run of the binary; its stderr is collected until it exits.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            std::string binary = FOURBEAT_SERVER_BINARY;
            argv.push_back(binary.data());
            std::vector<std::string> copies = args;
            for (std::string& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        reader = std::thread([this, fd = fds[0]] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
                std::lock_guard lock(mutex);
                output.append(buffer, static_cast<size_t>(n));
                if (port == 0) {
                    std::smatch m;
                    static const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
                    if (std::regex_search(output, m, listening)) port = std::stoi(m[1]);
                }
            }
            close(fd);
        });
    }
    ~ServerProcess() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            Wait();
        }
        if (reader.joinable()) reader.join();
    }

    // Waits for the "listening" line; 0 when the process ended first.
    int Port() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (port != 0) return port;
            }
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return 0;
            }
            std::this_thread::yield();
        }
    }
    int Wait() {
        if (!exited) waitpid(pid, &status, 0);
        exited = true;
        if (reader.joinable()) reader.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Stop(int signal) {
        kill(pid, signal);
        return Wait();
    }
    std::string Output() {
        std::lock_guard lock(mutex);
        return output;
    }

private:
    pid_t pid = -1;
    int status = 0;
    bool exited = false;
    std::thread reader;
    std::mutex mutex;
    std::string output;
    int port = 0;
};

class ServerProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> Args() const {
        return {"--host",   "127.0.0.1",
                "--port",   "0",
                "--db",     (root / "server.db").string(),
                "--static", std::string(FOURBEAT_ASSETS_DIR) + "/server"};
    }

    const TempFolder folder;  // the database
    const std::filesystem::path root = folder.Path();
};

std::string Form(httplib::Client& client, const std::string& path, const std::string& form,
                 const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto res = client.Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
    return res ? res->body : std::string();
}

TEST_F(ServerProcessTest, StopsCleanlyAndRanksEveryScoreAfterARestart) {
    std::vector<std::pair<std::string, std::string>> players;  // id, token
    std::string rankingBefore;
    {
        ServerProcess process(Args());
        const int port = process.Port();
        ASSERT_GT(port, 0) << process.Output();
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < 12; ++i) {
            const std::string reply =
                Form(client, "/user", "imei=device" + std::to_string(i) + "&user_name=Abcdef");
            const auto json = nlohmann::json::parse(reply);
            players.emplace_back(ExtractAccountId(reply), json["data"]["token"]);
            const std::string recorded =
                Form(client, "/song/record",
                     "user_id=" + players.back().first +
                         "&song_id=s1&action=0&point=" + std::to_string(1000 * (i % 4)),
                     players.back().second);
            ASSERT_NE(recorded.find("\"msg\":\"success\""), std::string::npos) << recorded;
        }
        Form(client, "/user/register", "account=carol&password=sesame123&user_name=Carol&avatar=");
        ASSERT_EQ(client.Get("/user/carol/sesame123")->status, 200);
        rankingBefore =
            client.Get(("/song/record?user_id=" + players[0].first + "&song_id=s1&skip=0&limit=20").c_str())
                ->body;
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        const std::string log = process.Output();
        EXPECT_NE(log.find("POST /song/record 200 "), std::string::npos) << log;
        EXPECT_NE(log.find("GET /user/carol/- 200 "), std::string::npos) << log;
        EXPECT_EQ(log.find("sesame123"), std::string::npos) << log;
        for (const auto& player : players) EXPECT_EQ(log.find(player.second), std::string::npos);
        EXPECT_NE(log.find("fourbeat-server: stopped"), std::string::npos) << log;
    }
    ServerProcess process(Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    const std::string rankingAfter =
        client.Get(("/song/record?user_id=" + players[0].first + "&song_id=s1&skip=0&limit=20").c_str())
            ->body;
    EXPECT_EQ(rankingAfter, rankingBefore);
    EXPECT_EQ(SplitRows(nlohmann::json::parse(rankingAfter)["data"].dump()).size(), 13u);
    // Tokens handed out before the restart still sign uploads.
    const std::string recorded =
        Form(client, "/song/record", "user_id=" + players[0].first + "&song_id=s1&action=0&point=5000",
             players[0].second);
    EXPECT_NE(recorded.find("\"rank\":\"1\""), std::string::npos) << recorded;
    EXPECT_EQ(process.Stop(SIGINT), 0);
}

TEST_F(ServerProcessTest, AnIdleKeptAliveConnectionDoesNotHoldUpAStop) {
    std::string id;
    {
        ServerProcess process(Args());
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
        EXPECT_EQ(process.Stop(SIGTERM), 0);
        EXPECT_NE(process.Output().find("fourbeat-server: stopped"), std::string::npos) << process.Output();
    }
    ServerProcess process(Args());
    const int port = process.Port();
    ASSERT_GT(port, 0) << process.Output();
    httplib::Client client("127.0.0.1", port);
    const auto ranking = client.Get(("/song/record?user_id=" + id + "&song_id=s1&skip=0&limit=0").c_str());
    ASSERT_TRUE(ranking);
    EXPECT_NE(ranking->body.find("\"rank\":\"1\""), std::string::npos) << ranking->body;
    EXPECT_NE(ranking->body.find("\"point\":\"77\""), std::string::npos) << ranking->body;
    EXPECT_EQ(process.Stop(SIGTERM), 0);
}

TEST_F(ServerProcessTest, HelpAndBadOptions) {
    ServerProcess help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Output().find("--static DIR"), std::string::npos);
    ServerProcess bad({"--port", "70000"});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.Output().find("--port needs a number"), std::string::npos);
}

}  // namespace
}  // namespace server_test
