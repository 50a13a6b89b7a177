#pragma once
// The command line of fourbeat-server.

#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8480;  // 0 picks a free port
    std::string db = "fourbeat-server.db";
    std::string staticDir = "assets/server";
    bool help = false;
};

// nullopt (with the reason in error) for an unknown option or a bad value.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);
std::string ServerUsage();

}  // namespace server
