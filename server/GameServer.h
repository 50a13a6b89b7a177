#pragma once
// The HTTP face of the server: the game server's routes, the social sign-in provider's pages
// and endpoints, static files from one folder, one log line per request, error envelopes for
// everything refused.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/AccountService.h"
#include "server/HttpServer.h"
#include "server/PostgresStore.h"
#include "server/Rankings.h"
#include "server/RateLimiter.h"
#include "server/RedisClient.h"
#include "server/ReplayReferee.h"
#include "server/ScoreService.h"
#include "server/ServerStore.h"
#include "server/SignService.h"
#include "server/SocialProvider.h"
#include "server/SongCatalogue.h"
#include "server/StaticFiles.h"
#include "server/Thumbnails.h"
#include "server/TokenBook.h"
#include "server/UserDirectory.h"
#include "server/WebBuild.h"
#include "server/WorkerPool.h"

namespace server {

struct GameServerConfig {
    std::filesystem::path staticDir;   // served as is; holds daily_rewards.json
    HttpLimits http;                   // per-connection limits and time-outs
    std::function<int64_t()> nowMs;    // Unix milliseconds; the system clock when empty
    size_t workers = 64;               // threads for work that may block (password hashing, account writes)
    size_t workQueue = 256;            // waiting work beyond this is answered 503; uploads waiting
                                       // for their commit count apart, against the same bound
    SongCatalogue catalogue;           // the songs scores may be recorded for
    std::filesystem::path coverDir;    // the songs' covers, the videos' thumbnails; empty: none
    ReplayReferee referee;             // their charts, to check uploaded replays on
    bool requireReplays = false;       // an upload without its replay is refused
    int64_t tokenDays = 90;            // a token unused this long is refused
    int64_t accountsPerHour = 60;      // account requests per client address (429 beyond)
    int64_t failedLoginsPerHour = 30;  // failed password logins per client address (429 beyond)
    int64_t loginsPerHour = 60;        // successful password logins per client address (429 beyond)
    std::function<void(std::string_view)> logRequest;  // takes each request's log line; stderr when empty
    std::filesystem::path webDir;                      // the browser build, served at /play/; empty: none
    size_t webCacheBytes = size_t{256} << 20;          // the build's files kept in memory at most
    std::vector<std::string> webOrigins;               // where else the build is opened ("https://host"),
                                                       // which browser sign-in may return to
};

class GameServer {
public:
    // Keeps the boards and per-address limits itself.
    GameServer(ServerStore& store, GameServerConfig config);
    // One of any number of servers on one PostgreSQL and one Redis, which holds the boards and
    // per-address limits they share.
    GameServer(PostgresStore& store, RedisClient& redis, GameServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Reads the store into memory and the browser build's files; false when the store cannot be read.
    bool Load();
    // Binds host:port (0 picks a free port); the bound port, or -1 with the reason in error.
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop; requests in flight are answered first.
    bool Listen();
    // Safe from any thread, also before Listen.
    void Stop();
    // True once Listen is accepting.
    bool IsRunning() const;

private:
    struct Route;

    GameServer(ServerStore& store, PostgresStore* shared, RedisClient* redis, GameServerConfig config);

    void Handle(HttpRequest request, HttpServer::Respond respond);
    const Route* FindRoute(const HttpRequest& request) const;
    HttpReply Run(const Route& route, const HttpRequest& request);
    void Defer(const Route& route, const HttpRequest& request, std::function<void(HttpReply)> finish);
    void EndDeferred();
    HttpReply Refuse(int status, std::string_view method, std::string_view target) const;
    // Charges the route's limits for the address before its work; false when one is used up
    // (and nothing is charged).
    bool Charge(const Route& route, const std::string& address);
    // Gives back what the answered request turned out not to cost.
    void Settle(const Route& route, const std::string& address, int status);

    ServerStore& store;
    GameServerConfig config;
    std::function<int64_t()> nowMs;
    std::function<void(std::string_view)> logRequest;
    StaticFiles files;
    std::unique_ptr<WebBuild> web;  // null when no build is served
    std::optional<Thumbnails> thumbnails;
    TokenBook tokens;
    RateLimiter accountLimit;
    RateLimiter failedLoginLimit;
    RateLimiter loginLimit;
    UserDirectory users;
    std::unique_ptr<Rankings> rankings;
    ScoreService scores;
    AccountService accounts;
    SocialProvider social;
    SignService signs;
    std::vector<Route> routes;
    HttpServer http;
    std::atomic<size_t> pendingDeferred{0};  // deferred requests not yet answered
    // Declared last so that it goes first: its last tasks still answer through the HTTP layer.
    std::unique_ptr<WorkerPool> pool;
};

}  // namespace server
