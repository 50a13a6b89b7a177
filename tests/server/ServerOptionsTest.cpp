// The server's command line: --version, and the static folder and catalogue found from the
// game's assets folder when they are not given.

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "server/ServerOptions.h"

namespace server {
namespace {

// A failed parse is recorded here with its message, but the empty optional still goes back to the
// caller, so this is for arguments that are meant to be accepted.
std::optional<ServerOptions> Parse(const std::vector<std::string>& args) {
    std::string error;
    auto options = ParseServerOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options;
}

TEST(ServerOptions, VersionAndHelpAreFlags) {
    EXPECT_TRUE(Parse({"--version"})->version);
    EXPECT_TRUE(Parse({"--help"})->help);
    // rfind with position 0 can match only at the start, so this checks the prefix without tying
    // the test to a version number.
    EXPECT_EQ(ServerVersion().rfind("fourbeat-server ", 0), 0u);
    EXPECT_NE(ServerUsage().find("--version"), std::string::npos);
}

// A settings.json is what sets this folder apart from the empty one refused further down. Neither
// the server folder nor songLib.json is made here, so the two paths are built from the assets
// folder without having to exist.
TEST(ServerOptions, TheStaticFolderAndCatalogueComeFromTheAssetsFolder) {
    const TempFolder assets;
    std::ofstream(assets / "settings.json") << "{}";
    auto options = Parse({"--assets", assets.Path().string()});
    std::string error;
    ASSERT_TRUE(ResolveAssetFolders(*options, error)) << error;
    EXPECT_EQ(options->staticDir, (assets / "server").string());
    EXPECT_EQ(options->catalogue, (assets / "StreamingAssets/SongLib/songLib.json").string());
}

// Once --static is given, the assets folder may be one that does not exist. A catalogue that is
// not given is then looked for beside the static folder, and the ".." stays in the path as
// written.
TEST(ServerOptions, GivenFoldersNeedNoAssetsFolder) {
    struct Case {
        std::vector<std::string> args;
        std::string staticDir;
        std::string catalogue;
    };
    for (const Case& c : {Case{{"--static", "/srv/s", "--assets", "/nowhere"},
                               "/srv/s",
                               "/srv/s/../StreamingAssets/SongLib/songLib.json"},
                          Case{{"--static", "/srv/s", "--catalogue", "/srv/c.json", "--assets", "/nowhere"},
                               "/srv/s",
                               "/srv/c.json"}}) {
        auto options = Parse(c.args);
        std::string error;
        ASSERT_TRUE(ResolveAssetFolders(*options, error)) << error;
        EXPECT_EQ(options->staticDir, c.staticDir);
        EXPECT_EQ(options->catalogue, c.catalogue);
    }
}

// Giving the catalogue alone is not enough: the static folder still has to come from the assets
// folder, and this one is empty. The message names the path and the option it came from.
TEST(ServerOptions, AMissingAssetsFolderIsAnErrorNamingIt) {
    const TempFolder empty;
    auto options = Parse({"--assets", empty.Path().string(), "--catalogue", "/srv/c.json"});
    std::string error;
    EXPECT_FALSE(ResolveAssetFolders(*options, error));
    EXPECT_NE(error.find(empty.Path().string() + " (--assets)"), std::string::npos) << error;
}

TEST(ServerOptions, PostgresAndRedisComeTogetherAndNeverWithADatabaseFile) {
    // The connection text is one argument, spaces included, and is kept exactly as given.
    const auto shared = Parse({"--postgres", "host=/run/pg dbname=fourbeat", "--redis", "127.0.0.1:6379"});
    EXPECT_EQ(shared->postgres, "host=/run/pg dbname=fourbeat");
    EXPECT_EQ(shared->redis, "127.0.0.1:6379");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Either option alone is refused, and a database file beside the pair is refused too. These
    // rules are applied while parsing, before any server is contacted.
    for (const Case& c : {Case{{"--postgres", "dbname=x"}, "--postgres and --redis go together"},
                          Case{{"--redis", "/run/redis.sock"}, "--postgres and --redis go together"},
                          Case{{"--db", "a.db", "--postgres", "dbname=x", "--redis", "r:1"},
                               "--db and --postgres exclude each other"}}) {
        std::string error;
        EXPECT_FALSE(ParseServerOptions(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// An origin is a scheme, a host and an optional port. The option may be repeated, and the values
// are kept in the order given; an IPv6 host keeps its brackets.
TEST(ServerOptions, WebOriginsAreOriginsAndComeWithTheBuild) {
    const auto served = Parse({"--web", "build-web/play", "--web-origin", "https://fourbeat.example",
                               "--web-origin", "http://[2001:db8::1]:8480"});
    EXPECT_EQ(served->web, "build-web/play");
    EXPECT_EQ(served->webOrigins,
              (std::vector<std::string>{"https://fourbeat.example", "http://[2001:db8::1]:8480"}));
    for (const char* origin : {"http://10.0.0.5:8480", "https://games.example.org:443", "http://host-1"}) {
        std::string error;
        EXPECT_TRUE(ParseServerOptions({"--web", "d", "--web-origin", origin}, error))
            << origin << ": " << error;
    }
    // Each of these breaks one part of the form: a missing or foreign scheme, a trailing slash or
    // path, a user name, a query or fragment, an empty host, or unclosed or empty brackets. Ports
    // must be from 1 to 65535, so 0, 99999 and a bare colon fail.
    for (const char* origin :
         {"fourbeat.example", "ftp://fourbeat.example", "https://fourbeat.example/",
          "https://fourbeat.example/play/", "https://a@fourbeat.example", "https://fourbeat.example:0",
          "https://fourbeat.example:99999", "https://fourbeat.example:", "https://fourbeat.example?x",
          "https://", "http://[::1", "http://[]:80", "https://fourbeat.example#x"}) {
        std::string error;
        EXPECT_FALSE(ParseServerOptions({"--web", "d", "--web-origin", origin}, error)) << origin;
        EXPECT_NE(error.find("--web-origin needs"), std::string::npos) << origin << ": " << error;
    }
    std::string error;
    // A well-formed origin is still refused without a build to serve, with a message of its own.
    EXPECT_FALSE(ParseServerOptions({"--web-origin", "https://fourbeat.example"}, error));
    EXPECT_EQ(error, "--web-origin needs --web");
}

}  // namespace
}  // namespace server
