#pragma once
// The command line of fourbeat-server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8480;  // 0 picks a free port
    std::string db = "fourbeat-server.db";
    std::string postgres;                 // a libpq connection string; empty: SQLite in db
    std::string redis;                    // host:port or a socket path; with postgres only
    std::string assets;                   // the game's assets folder; empty: looked for as the game does
    std::string staticDir;                // empty: the assets folder's server/
    std::string catalogue;                // empty: the game's, beside the static folder
    std::string accessLog;                // the request log's file, "off" for none; empty: stderr
    std::string web;                      // the browser build's folder, served at /play/; empty: none
    std::vector<std::string> webOrigins;  // further origins the build is opened at ("https://host")
    int64_t requestSeconds = 10;          // a request's header and body must arrive within this
    int64_t idleSeconds = 5;              // a kept-alive connection waits this long for the next one
    int64_t connectionsPerAddress = 64;   // open connections from one client address
    int64_t connections = 10'000;         // open connections in all
    int64_t threads = 0;                  // I/O threads; 0: one per core
    int64_t workers = 64;                 // threads for password hashing and account writes
    int64_t workQueue = 256;              // waiting blocking work; beyond it requests get 503
    int64_t tokenDays = 90;               // tokens unused this long are refused
    int64_t accountsPerHour = 60;         // account requests per client address
    int64_t failedLoginsPerHour = 30;     // failed password logins per client address
    int64_t loginsPerHour = 60;           // successful password logins per client address
    bool requireReplays = false;          // an upload without its replay is refused
    bool help = false;
    bool version = false;
};

// nullopt (with the reason in error) for an unknown option or a bad value.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);
std::string ServerUsage();
std::string ServerVersion();
// Fills the static folder and the catalogue left unset: the static folder is the assets
// folder's server/, the catalogue the game's beside the static folder. False (with the places
// tried in error) when the assets folder is needed and there is none.
bool ResolveAssetFolders(ServerOptions& options, std::string& error);

}  // namespace server
