/*
 * Turns a web page's origin into settings the way the program takes them, as environment entries,
 * and checks the server addresses that come out. SettingsFor carries the entries into a Settings
 * object, which the first test hands to ServerUrl; the second test looks at the entries alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageOrigin.h"
#include "engine/services/Settings.h"
#include "game/online/ServerUrl.h"

namespace {

engine::Settings SettingsFor(const std::string& origin) {
    const std::vector<std::string> lines = PageOriginSettings(origin);
    // These are pointers into the strings of lines, which must stay alive and unchanged until
    // MergeEnvironment returns.
    std::vector<const char*> environment;
    for (const std::string& line : lines) environment.push_back(line.c_str());
    // The array carries no length, so a null pointer marks its end, as in environ.
    environment.push_back(nullptr);
    engine::Settings settings;
    settings.MergeEnvironment(environment.data());
    return settings;
}

// The game server, its documents, promotions and sign-in are the page's own server, on the
// origin's port or its scheme's.
TEST(PageOrigin, EveryServerAddressFollowsThePage) {
    struct Case {
        const char* origin;
        const char* server;  // what the game server's addresses start with
    };
    for (const Case& c : {Case{"http://127.0.0.1:8480", "http://127.0.0.1:8480"},
                          Case{"https://play.example.org", "https://play.example.org:443"},
                          Case{"http://play.example.org", "http://play.example.org:80"},
                          Case{"http://[::1]:9000", "http://[::1]:9000"}}) {
        SCOPED_TRACE(c.origin);
        const engine::Settings settings = SettingsFor(c.origin);
        ServerUrl::UseSettings(settings);
        EXPECT_EQ(ServerUrl::ServerAddress(), c.server);
        EXPECT_TRUE(ServerUrl::Url_SongRecord().starts_with(std::string(c.server) + "/"));
        EXPECT_EQ(settings.GetString("DocumentsHost"), c.server);
        EXPECT_EQ(settings.GetString("SocialProviderUrl"), std::string(c.server) + "/");
        EXPECT_EQ(settings.GetString("PromotionCatalogueUrl"), std::string(c.server) + "/V2/GameAndroid.xml");
    }
    // ServerUrl keeps its settings between tests, so the last case's address is replaced with
    // empty settings.
    ServerUrl::UseSettings(engine::Settings());
}

TEST(PageOrigin, APageNotServedOverHttpNamesNoServer) {
    for (const char* origin : {"null", "", "file://", "ftp://example.org", "example.org"}) {
        SCOPED_TRACE(origin);
        EXPECT_TRUE(PageOriginSettings(origin).empty());
    }
}

}  // namespace
