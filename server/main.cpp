// fourbeat-server: the companion game server. Stops cleanly on SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "server/GameServer.h"
#include "server/PostgresStore.h"
#include "server/RedisClient.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/SongCatalogue.h"
#include "server/SqliteStore.h"

namespace {

server::GameServerConfig ConfigFrom(const server::ServerOptions& options) {
    server::GameServerConfig config;
    config.staticDir = options.staticDir;
    // The game's covers, beside the static folder in the assets as the catalogue is.
    config.coverDir = std::filesystem::path(options.staticDir) / ".." / "Resources" / "SongCover";
    config.http.requestTime = std::chrono::seconds(options.requestSeconds);
    config.http.idleTime = std::chrono::seconds(options.idleSeconds);
    config.http.connectionsPerAddress = static_cast<size_t>(options.connectionsPerAddress);
    config.http.connections = static_cast<size_t>(options.connections);
    config.http.threads = static_cast<unsigned>(options.threads);
    config.workers = static_cast<size_t>(options.workers);
    config.workQueue = static_cast<size_t>(options.workQueue);
    config.tokenDays = options.tokenDays;
    config.accountsPerHour = options.accountsPerHour;
    config.failedLoginsPerHour = options.failedLoginsPerHour;
    config.loginsPerHour = options.loginsPerHour;
    config.webDir = options.web;
    config.webOrigins = options.webOrigins;
    return config;
}

// Every open connection is a descriptor: take as many as the system allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // Nothing to do when the soft limit already equals the hard one.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    // Raising the soft limit up to the hard one needs no privilege. The result is ignored: on
    // failure the server runs with the limit it had.
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "fourbeat-server: %s\nTry 'fourbeat-server --help' for more information.\n",
                     error.c_str());
        return 2;
    }
    if (options->help || options->version) {
        std::fputs((options->help ? server::ServerUsage() : server::ServerVersion()).c_str(), stdout);
        return 0;
    }
    if (!server::ResolveAssetFolders(*options, error)) {
        server::LogLine("fourbeat-server: " + error);
        return 1;
    }

    // Signals are taken by one waiting thread, so that no request is cut off midway; block
    // them before any other thread exists so every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A peer that drops its connection (a client, Redis, PostgreSQL) is an error on that
    // socket, never the end of the server.
    signal(SIGPIPE, SIG_IGN);

    server::LogLine("fourbeat-server: serving " + options->staticDir + " with the catalogue " +
                    options->catalogue);
    std::string fault;
    auto catalogue = server::SongCatalogue::Load(options->catalogue, fault);
    if (!catalogue) {
        server::LogLine("fourbeat-server: no song catalogue: " + fault);
        return 1;
    }

    // Opened before anything else is, so that a file it cannot write stops the start at once.
    std::unique_ptr<server::LogFile> accessLog;
    if (!options->accessLog.empty() && options->accessLog != "off") {
        accessLog = server::LogFile::Open(options->accessLog, error);
        if (!accessLog) {
            server::LogLine("fourbeat-server: cannot open the access log " + options->accessLog + ": " +
                            error);
            return 1;
        }
    }

    RaiseDescriptorLimit();
    server::GameServerConfig config = ConfigFrom(*options);
    // Uploaded replays are played back on the catalogue's charts, beside it in the assets.
    std::string skipped;
    const std::filesystem::path charts =
        std::filesystem::path(options->catalogue).parent_path().parent_path() / "Chart";
    config.referee = server::ReplayReferee::Load(*catalogue, charts, &skipped);
    if (!skipped.empty())
        server::LogLine("fourbeat-server: no chart in " + charts.string() + " for " + skipped +
                        ": their uploads' replays are refused");
    config.requireReplays = options->requireReplays;
    config.catalogue = std::move(*catalogue);
    if (options->accessLog == "off") {
        config.logRequest = [](std::string_view) {};
    } else if (accessLog) {
        config.logRequest = [log = accessLog.get()](std::string_view line) { log->Write(line); };
    }
    // One of the two stores, and the server over it.
    std::unique_ptr<server::SqliteStore> sqlite;
    std::unique_ptr<server::PostgresStore> postgres;
    std::unique_ptr<server::RedisClient> redis;
    std::unique_ptr<server::GameServer> serving;
    if (options->postgres.empty()) {
        sqlite = std::make_unique<server::SqliteStore>(options->db);
        if (!sqlite->IsOpen()) return 1;
        serving = std::make_unique<server::GameServer>(*sqlite, std::move(config));
    } else {
        postgres = std::make_unique<server::PostgresStore>(options->postgres);
        if (!postgres->IsOpen()) {
            server::LogLine("fourbeat-server: cannot use the PostgreSQL database");
            return 1;
        }
        redis = std::make_unique<server::RedisClient>(options->redis);
        serving = std::make_unique<server::GameServer>(*postgres, *redis, std::move(config));
    }
    server::GameServer& game = *serving;
    if (!game.Load()) {
        server::LogLine("fourbeat-server: cannot read the database " + options->db);
        return 1;
    }
    std::string bindError;
    const int port = game.Bind(options->host, options->port, bindError);
    if (port < 0) {
        server::LogLine("fourbeat-server: cannot listen on " + options->host + ":" +
                        std::to_string(options->port) + ": " + bindError);
        return 1;
    }

    std::atomic<bool> listenEnded{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (listenEnded) return;
        server::LogLine("fourbeat-server: stopping");
        game.Stop();
    });
    server::LogLine("fourbeat-server: listening on " + options->host + ":" + std::to_string(port));
    const bool served = game.Listen();
    listenEnded = true;
    // Wake the waiter if the server ended on its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    server::LogLine("fourbeat-server: stopped");
    return served ? 0 : 1;
}
