// The simulated network's settings: fill modes per ad unit, video length, event thread.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/ads/AdSimulation.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

// The block has the form of a process environment: pointers to NAME=value strings, ended by a null
// pointer. The pointers borrow from entries, so that vector has to stay alive and unchanged until
// MergeEnvironment returns.
Settings FromEnvironment(std::vector<std::string> entries) {
    std::vector<const char*> block;
    for (const std::string& entry : entries) block.push_back(entry.c_str());
    block.push_back(nullptr);
    Settings settings;
    settings.MergeEnvironment(block.data());
    return settings;
}

TEST(AdFill, ParsesEveryModeAndRejectsTheRest) {
    // seconds and count default to zero, and both are compared for every accepted text. A delay
    // row therefore also proves that count stays 0, and a fail row that seconds does.
    struct Case {
        const char* text;
        std::optional<AdFill::Mode> mode;
        double seconds = 0;
        int count = 0;
    };
    const Case cases[] = {
        {"always", AdFill::Mode::Always},
        {"never", AdFill::Mode::Never},
        {"delay:2.5", AdFill::Mode::Delay, 2.5},
        {"delay:0", AdFill::Mode::Delay, 0},
        {"fail:3", AdFill::Mode::Fail, 0, 3},
        {"fail:0", AdFill::Mode::Fail, 0, 0},
        {"", std::nullopt},
        {"sometimes", std::nullopt},
        {"delay", std::nullopt},
        {"delay:", std::nullopt},
        {"delay:-1", std::nullopt},
        {"delay:2s", std::nullopt},
        {"fail:-2", std::nullopt},
        {"fail:1.5", std::nullopt},
        {"Always", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<AdFill> fill = AdFill::Parse(c.text);
        // Has to be an assertion that ends the test: the mode is dereferenced below, which needs
        // c.mode to hold a value whenever fill does.
        ASSERT_EQ(fill.has_value(), c.mode.has_value()) << c.text;
        if (!fill) continue;
        EXPECT_EQ(fill->mode, *c.mode) << c.text;
        EXPECT_DOUBLE_EQ(fill->seconds, c.seconds) << c.text;
        EXPECT_EQ(fill->count, c.count) << c.text;
    }
}

TEST(AdSimulation, ReadsFillPerUnitVideoLengthAndThread) {
    LogCapture log;
    // Entries are split at semicolons, then into a unit and a mode: "reward-hi=fail:2" gives the
    // unit reward-hi two failures. The empty entry in ";;" is skipped without a warning, and the
    // blanks around "reward-mid = never" are dropped. A bad entry costs a warning but does not
    // stop the ones after it, as banner-hi at the end shows.
    const AdSimulation simulation = AdSimulation::FromSettings(FromEnvironment(
        {"FOURBEAT_AD_FILL=reward-hi=fail:2;; reward-mid = never ;=never;inter-hi=soon;banner-hi=delay:1",
         "FOURBEAT_AD_VIDEO_SECONDS=3", "FOURBEAT_AD_EVENTS_ON_OWN_THREAD=true"}));
    EXPECT_EQ(simulation.FillOf("reward-hi").mode, AdFill::Mode::Fail);
    EXPECT_EQ(simulation.FillOf("reward-hi").count, 2);
    EXPECT_EQ(simulation.FillOf("reward-mid").mode, AdFill::Mode::Never);
    EXPECT_EQ(simulation.FillOf("banner-hi").mode, AdFill::Mode::Delay);
    EXPECT_EQ(simulation.FillOf("inter-hi").mode, AdFill::Mode::Always);  // unreadable: left out
    EXPECT_EQ(simulation.FillOf("unnamed").mode, AdFill::Mode::Always);
    EXPECT_EQ(log.warnings.size(), 2u);  // "=never" and "inter-hi=soon"
    EXPECT_DOUBLE_EQ(simulation.videoSeconds, 3);
    EXPECT_TRUE(simulation.eventsOnOwnThread);
}

TEST(AdSimulation, ShippedSettingsFillEverythingOnTheMainThread) {
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.MergeFile(std::filesystem::path(FOURBEAT_SOURCE_DIR) / "assets" / "settings.json"));
    const AdSimulation simulation = AdSimulation::FromSettings(settings);
    // An empty map means that no unit has a mode of its own, so FillOf falls back to Always for
    // any name.
    EXPECT_TRUE(simulation.fill.empty());
    EXPECT_DOUBLE_EQ(simulation.videoSeconds, 5);
    EXPECT_FALSE(simulation.eventsOnOwnThread);
    EXPECT_EQ(log.warnings.size(), 0u);
}

TEST(AdSimulation, AVideoOfNoLengthKeepsTheDefault) {
    LogCapture log;
    const AdSimulation simulation =
        AdSimulation::FromSettings(FromEnvironment({"FOURBEAT_AD_VIDEO_SECONDS=0"}));
    // Zero parses as a number but is refused as a length, so the 5 seconds of the default stay and
    // one warning tells of it.
    EXPECT_DOUBLE_EQ(simulation.videoSeconds, 5);
    EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace
}  // namespace engine
