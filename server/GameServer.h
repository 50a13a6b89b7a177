#pragma once
// The HTTP face of the server: the game server's routes, static files from one folder, one log
// line per request, error envelopes for everything refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/AccountService.h"
#include "server/ScoreService.h"
#include "server/ServerStore.h"
#include "server/SignService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct GameServerConfig {
    std::filesystem::path staticDir;  // served as is; holds daily_rewards.json
    size_t bodyLimit = 16 * 1024;     // larger request bodies are refused
    std::function<int64_t()> nowMs;   // Unix milliseconds; the system clock when empty
};

class GameServer {
public:
    GameServer(ServerStore& store, GameServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Reads the store into memory; false when it cannot.
    bool Load();
    // Binds host:port (0 picks a free port); the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; requests in flight are finished first.
    bool Listen();
    void Stop();
    // True once Listen is accepting; Stop has no effect before that.
    bool IsRunning() const;

private:
    void Route();
    void ServeStatic(const httplib::Request& req, httplib::Response& res);

    GameServerConfig config;
    std::filesystem::path staticRoot;  // canonical form of config.staticDir; empty if missing
    ScoreService scores;
    AccountService accounts;
    SignService signs;
    std::unique_ptr<httplib::Server> http;
};

}  // namespace server
