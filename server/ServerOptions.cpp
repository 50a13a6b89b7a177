#include "server/ServerOptions.h"

#include "server/Validation.h"

namespace server {

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg != "--host" && arg != "--port" && arg != "--db" && arg != "--static") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            const auto port = ParseInteger(value, 0, 65535);
            if (!port) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = static_cast<int>(*port);
        } else if (arg == "--db") {
            options.db = value;
        } else {
            options.staticDir = value;
        }
    }
    return options;
}

std::string ServerUsage() {
    return "usage: fourbeat-server [--host ADDR] [--port N] [--db FILE] [--static DIR]\n"
           "  --host ADDR   address to listen on (default 127.0.0.1)\n"
           "  --port N      port to listen on, 0 for any free one (default 8480)\n"
           "  --db FILE     SQLite database, created when missing (default fourbeat-server.db)\n"
           "  --static DIR  folder of files served as they are, with daily_rewards.json\n"
           "                (default assets/server)\n"
           "  --help        show this text\n";
}

}  // namespace server
