/*
 * Checks how settings are layered from JSON files and environment variables, and that the shipped
 * file is complete. Each merge goes into the same Settings object, so the order of calls decides
 * which source wins. A source that cannot be used must leave earlier values standing and log an
 * error, which LogCapture collects for counting.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/Settings.h"

namespace {

using engine::Settings;

// The temporary stream is closed at the end of the statement, so the file is complete before it is
// merged.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(Settings, LaterSourcesWin) {
    TempFolder folder;
    Write(folder / "shipped.json",
          R"({"DevelopmentBaseUrl": "http://a", "ServerPort": 80, "DevelopmentMode": true})");
    Write(folder / "override.json", R"({"ServerPort": 8080, "DevelopmentMode": false})");
    // ServerPort goes from 80 to 8080. DevelopmentMode goes from true to false and, through the
    // environment, back to true. DevelopmentBaseUrl appears only in the first file and survives
    // both later merges.
    Settings settings;
    ASSERT_TRUE(settings.MergeFile(folder / "shipped.json"));
    ASSERT_TRUE(settings.MergeFile(folder / "override.json"));
    // The list ends with a null pointer, as a process environment does. It also holds a name
    // without the prefix and an entry without "=", which the merge has to get past.
    const char* environment[] = {"FOURBEAT_DEVELOPMENT_MODE=true", "FOURBEAT_AD_APP_ID=from-env", "PATH=/bin",
                                 "FOURBEAT_BROKEN", nullptr};
    settings.MergeEnvironment(environment);

    EXPECT_EQ(settings.GetString("DevelopmentBaseUrl"), "http://a");
    EXPECT_EQ(settings.GetInt("ServerPort"), 8080);
    EXPECT_TRUE(settings.GetBool("DevelopmentMode"));
    EXPECT_EQ(settings.GetString("AdAppId"), "from-env");
    EXPECT_FALSE(settings.Has("ThumbnailHost"));
    EXPECT_EQ(settings.GetString("ThumbnailHost", "http://thumbs"), "http://thumbs");
}

TEST(Settings, BadFilesAndValuesFallBackWithAClearError) {
    TempFolder folder;
    Write(folder / "shipped.json", R"({"ServerPort": 80, "DocumentsHost": "http://docs"})");
    // A file counts whole or not at all: nested.json has a valid port 81, yet its object value for
    // DocumentsHost makes the merge fail and the port stays 80. In deep.json, 100000 nested
    // brackets must give an error rather than exhaust the stack.
    const std::pair<const char*, std::string> bad[] = {
        {"syntax.json", R"({"ServerPort": 81,)"},
        {"array.json", R"([1, 2])"},
        {"nested.json", R"({"ServerPort": 81, "DocumentsHost": {"a": 1}})"},
        {"deep.json",
         R"({"ServerPort": 81, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& [name, text] : bad) {
        Write(folder / name, text);
        LogCapture log;
        Settings settings;
        settings.MergeFile(folder / "shipped.json");
        EXPECT_FALSE(settings.MergeFile(folder / name)) << name;
        EXPECT_EQ(settings.GetInt("ServerPort"), 80) << name;
        EXPECT_EQ(settings.GetString("DocumentsHost"), "http://docs") << name;
        // One error for each bad file, and it names the file.
        ASSERT_EQ(log.errors.size(), 1u) << name;
        EXPECT_NE(log.errors[0].find(name), std::string::npos);
    }
    LogCapture log;
    Settings settings = Settings::Load(folder / "absent.json");
    EXPECT_EQ(settings.GetInt("ServerPort", 80), 80);
    const char* environment[] = {"FOURBEAT_SERVER_PORT=eighty", "FOURBEAT_OFFLINE=maybe", nullptr};
    settings.MergeEnvironment(environment);
    EXPECT_EQ(settings.GetInt("ServerPort", 80), 80);
    EXPECT_FALSE(settings.GetBool("Offline", false));
    // One error for the absent file and one for each of the two values that do not parse, "eighty"
    // and "maybe".
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST(Settings, EnvironmentNamesAreUpperSnakeCase) {
    // An underscore goes before a capital that follows a small letter or a digit, so Sha1Digest
    // becomes SHA1_DIGEST, while the capitals of URL stay together.
    const std::pair<const char*, const char*> cases[] = {
        {"DevelopmentMode", "FOURBEAT_DEVELOPMENT_MODE"},
        {"AdBannerIdHi", "FOURBEAT_AD_BANNER_ID_HI"},
        {"ServerPort", "FOURBEAT_SERVER_PORT"},
        {"Sha1Digest", "FOURBEAT_SHA1_DIGEST"},
        {"URL", "FOURBEAT_URL"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name);
}

TEST(Settings, ShippedFileHoldsEverySetting) {
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.MergeFile(std::filesystem::path(FOURBEAT_SOURCE_DIR) / "assets" / "settings.json"));
    for (const char* key :
         {"DevelopmentBaseUrl", "ReleaseBaseUrl", "AdAppId", "AdBannerIdHi", "AdBannerIdMid", "AdBannerIdLow",
          "AdInterIdHi", "AdInterIdMid", "AdInterIdLow", "AdRewardIdHi", "AdRewardIdMid", "AdRewardIdLow",
          "AdTestDeviceId", "AnalyticsKey", "GamePackageId", "SisterGamePackageId", "PromotionBaseUrl",
          "DocumentsHost"}) {
        // Without a default, a missing key reads as "", so this catches both absent and empty
        // settings.
        EXPECT_NE(settings.GetString(key), "") << key;
    }
    // The companion server's port, as its unit and the documents give it.
    EXPECT_EQ(settings.GetInt("ServerPort"), 8480);
    for (const char* key : {"PromotionBaseUrl", "DocumentsHost", "SocialProviderUrl"})
        EXPECT_NE(settings.GetString(key).find(":8480"), std::string::npos) << key;
    // Empty: the thumbnails follow the game server's host and port.
    EXPECT_EQ(settings.GetString("ThumbnailHost", "unset"), "");
    EXPECT_TRUE(settings.GetBool("DevelopmentMode"));
    // The default is the opposite of the expected value, so a missing key fails here. The "unset"
    // defaults nearby do the same: the key must be present and empty.
    EXPECT_FALSE(settings.GetBool("Offline", true));
    // Empty: the check-in follows the game server's host and port.
    EXPECT_EQ(settings.GetString("DailyBaseUrl", "unset"), "");
    // Empty: the music packs ask no server for their information.
    EXPECT_EQ(settings.GetString("MusicPackInfoUrl", "unset"), "");
    EXPECT_TRUE(settings.GetString("PromotionBaseUrl").ends_with("/"));
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
