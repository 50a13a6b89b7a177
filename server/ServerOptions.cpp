/*
 * Turns the command line into a ServerOptions and finds the folders the options leave open. Two
 * tables tie option names to the members they set, so one loop can handle them all; flags, --port
 * and --web-origin have branches of their own. Rules between options are checked after the loop,
 * which makes the order on the command line irrelevant to them. ResolveAssetFolders works on the
 * parsed options, filling in the static folder and the catalogue where they are empty.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <iterator>

#include "common/AssetsLookup.h"
#include "common/Version.h"
#include "server/AuthorizationRequest.h"
#include "server/Validation.h"

namespace server {

namespace {

// A pointer to member names the field without an object, so the constant table can be applied to
// the options of any parse.
struct TextOption {
    const char* name;
    std::string ServerOptions::*field;
};

// Both bounds are allowed values, and they also appear in the error message.
struct NumberOption {
    const char* name;
    int64_t ServerOptions::*field;
    int64_t low;
    int64_t high;
};

// A row here is enough for the parser to know an option and store its value; the text in
// ServerUsage is separate and has to be changed by hand.
const TextOption TextOptions[] = {
    {"--host", &ServerOptions::host},
    {"--db", &ServerOptions::db},
    {"--assets", &ServerOptions::assets},
    {"--static", &ServerOptions::staticDir},
    {"--catalogue", &ServerOptions::catalogue},
    {"--postgres", &ServerOptions::postgres},
    {"--redis", &ServerOptions::redis},
    {"--access-log", &ServerOptions::accessLog},
    {"--web", &ServerOptions::web},
};

// The low bound decides whether 0 is accepted: "--threads 0" passes, while "--workers 0" is
// refused.
const NumberOption NumberOptions[] = {
    {"--request-timeout", &ServerOptions::requestSeconds, 1, 3600},
    {"--idle-timeout", &ServerOptions::idleSeconds, 1, 3600},
    {"--connections-per-address", &ServerOptions::connectionsPerAddress, 1, 1'000'000},
    {"--max-connections", &ServerOptions::connections, 1, 1'000'000},
    {"--threads", &ServerOptions::threads, 0, 1024},
    {"--workers", &ServerOptions::workers, 1, 1024},
    {"--work-queue", &ServerOptions::workQueue, 1, 1'000'000},
    {"--token-days", &ServerOptions::tokenDays, 1, 36'500},
    {"--accounts-per-hour", &ServerOptions::accountsPerHour, 1, 1'000'000'000},
    {"--failed-logins-per-hour", &ServerOptions::failedLoginsPerHour, 1, 1'000'000'000},
    {"--logins-per-hour", &ServerOptions::loginsPerHour, 1, 1'000'000'000},
};

}  // namespace

// Stops at the first fault with its reason in error and returns no options, so nothing half parsed
// gets out. An option given twice keeps its last value, except --web-origin, which collects them.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    // Records that --db was on the command line, whatever value it had; the test against
    // --postgres needs that, since the db field may hold its default.
    bool dbGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Does not end the parse: a fault in a later argument still makes the whole call fail.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--require-replays") {
            options.requireReplays = true;
            continue;
        }
        // Settled before the value is looked for, so that a misspelt option at the end is reported
        // as unknown and not as lacking a value. An option with a branch of its own must be named
        // here too, or it never reaches that branch.
        const bool known = arg == "--port" || arg == "--web-origin" ||
                           std::any_of(std::begin(TextOptions), std::end(TextOptions),
                                       [&](const TextOption& o) { return arg == o.name; }) ||
                           std::any_of(std::begin(NumberOptions), std::end(NumberOptions),
                                       [&](const NumberOption& o) { return arg == o.name; });
        if (!known) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        // An empty argument counts as no value, so a text option cannot be set back to empty from
        // the command line.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Steps over the value so that the loop does not read it as an option. It is taken
        // whatever it looks like: after --host, the word --port would be the host.
        const std::string& value = args[++i];
        dbGiven = dbGiven || arg == "--db";
        if (arg == "--port") {
            const auto port = ParseInteger(value, 0, 65535);
            if (!port) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            // The range check above makes the narrowing to int lossless.
            options.port = static_cast<int>(*port);
        }
        if (arg == "--web-origin") {
            if (!IsWebOrigin(value)) {
                error = "--web-origin needs http://HOST or https://HOST, with :PORT or not, and no path";
                return std::nullopt;
            }
            options.webOrigins.push_back(value);
        }
        // Both table loops run for each option that takes a value; --port and --web-origin are in
        // neither table and pass through untouched.
        for (const TextOption& o : TextOptions) {
            if (arg == o.name) options.*o.field = value;
        }
        for (const NumberOption& o : NumberOptions) {
            if (arg != o.name) continue;
            const auto number = ParseInteger(value, o.low, o.high);
            if (!number) {
                // For "--workers 0" this reads "--workers needs a number from 1 to 1024".
                error =
                    arg + " needs a number from " + std::to_string(o.low) + " to " + std::to_string(o.high);
                return std::nullopt;
            }
            options.*o.field = *number;
        }
    }
    // True when exactly one of the two is empty; both or neither is fine.
    if (options.postgres.empty() != options.redis.empty()) {
        error = "--postgres and --redis go together";
        return std::nullopt;
    }
    if (!options.webOrigins.empty() && options.web.empty()) {
        error = "--web-origin needs --web";
        return std::nullopt;
    }
    // Only a --db that was really given conflicts; the default file name does not stand in the way
    // of --postgres.
    if (dbGiven && !options.postgres.empty()) {
        error = "--db and --postgres exclude each other";
        return std::nullopt;
    }
    return options;
}

// The defaults and limits in this text are plain words, not taken from the options or the tables,
// so a change there must be repeated here.
std::string ServerUsage() {
    return "Usage: fourbeat-server [OPTION VALUE]...\n"
           "The companion game server of fourbeat: accounts, scores and rankings, the daily\n"
           "check-in, and the promotion catalogue and documents served from a folder.\n"
           "\n"
           "  --host ADDR                  address to listen on (default 127.0.0.1)\n"
           "  --port N                     port to listen on, 0 for any free one (default 8480);\n"
           "                               a port another process listens on is an error\n"
           "  --db FILE                    SQLite database, created when missing\n"
           "                               (default fourbeat-server.db)\n"
           "  --postgres CONNINFO          keep everything in PostgreSQL instead (a libpq\n"
           "                               connection string or URI), so that any number of\n"
           "                               servers can share it; needs --redis\n"
           "  --redis ADDRESS              the Redis (HOST:PORT or a socket path) holding the\n"
           "                               ranking boards and the per-address limits that the\n"
           "                               servers on one --postgres share\n"
           "  --assets DIR                 the game's assets folder (default: FOURBEAT_ASSETS,\n"
           "                               else ../share/fourbeat beside the program, else the\n"
           "                               checkout it was built from)\n"
           "  --static DIR                 folder of files served as they are, with\n"
           "                               daily_rewards.json (default the assets' server/)\n"
           "  --require-replays            refuse a score uploaded without its replay (422)\n"
           "  --catalogue FILE             the game's song catalogue: scores are taken for its\n"
           "                               songs only (default DIR/../StreamingAssets/SongLib/\n"
           "                               songLib.json, DIR being the static folder)\n"
           "  --access-log FILE|off        where the line per request goes: appended to FILE,\n"
           "                               or nowhere (default stderr)\n"
           "  --web DIR                    serve the browser build in DIR (scripts/build-web\n"
           "                               makes build-web/play) at /play/\n"
           "  --web-origin URL             another address players open the browser build at\n"
           "                               (https://NAME, behind a proxy say), where its sign-in\n"
           "                               may return; again for more (this server's own address\n"
           "                               is always one)\n"
           "  --request-timeout SECONDS    time for a request's header and body (default 10)\n"
           "  --idle-timeout SECONDS       time a kept-alive connection waits for the next\n"
           "                               request (default 5)\n"
           "  --connections-per-address N  open connections from one address (default 64)\n"
           "  --max-connections N          open connections in all (default 10000)\n"
           "  --threads N                  I/O threads, 0 for one per core (default 0)\n"
           "  --workers N                  threads for password checks and account writes\n"
           "                               (default 64)\n"
           "  --work-queue N               requests waiting for a worker, and apart from them\n"
           "                               uploads waiting for their commit; more get 503\n"
           "                               (default 256)\n"
           "  --token-days N               days a token may go unused before it is refused\n"
           "                               (default 90)\n"
           "  --accounts-per-hour N        account requests (POST /user, /user/register,\n"
           "                               /third) per client address; more get 429 (default 60)\n"
           "  --failed-logins-per-hour N   failed password logins per client address; more get\n"
           "                               429 (default 30)\n"
           "  --logins-per-hour N          successful password logins per client address; more\n"
           "                               get 429 (default 60)\n"
           "  --help                       display this help and exit\n"
           "  --version                    output version information and exit\n"
           "\n"
           "It logs one line per request (to stderr unless --access-log says otherwise) and\n"
           "stops cleanly on SIGINT or SIGTERM.\n";
}

std::string ServerVersion() {
    return std::string("fourbeat-server ") + fourbeat::Version() + "\n";
}

// To be called after parsing. A catalogue that was given is kept on both paths; on failure error
// holds the reason and options is unchanged.
bool ResolveAssetFolders(ServerOptions& options, std::string& error) {
    const std::string catalogue = "StreamingAssets/SongLib/songLib.json";
    // A given static folder settles everything without a search, so the assets option is not used
    // then.
    if (!options.staticDir.empty()) {
        // The catalogue is sought beside the static folder: "data/server" leads to
        // "data/server/../StreamingAssets/SongLib/songLib.json", which is in "data". This matches
        // the other path, where both lie in the assets folder.
        if (options.catalogue.empty()) options.catalogue = options.staticDir + "/../" + catalogue;
        return true;
    }
    const fourbeat::AssetsLookup lookup = fourbeat::FindAssets(options.assets);
    if (lookup.folder.empty()) {
        error = lookup.Error();
        return false;
    }
    // Set only once the search has found a folder, as an empty one would give the relative path
    // "server".
    options.staticDir = (lookup.folder / "server").string();
    if (options.catalogue.empty()) options.catalogue = (lookup.folder / catalogue).string();
    return true;
}

}  // namespace server
