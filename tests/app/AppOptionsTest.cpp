#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "engine/core/Log.h"

namespace {

TEST(AppOptions, ReadsEveryOption) {
    const auto options = ParseAppOptions({"--headless", "--window", "720x1280", "--screenshot", "shot.png",
                                          "--frames", "12", "--scene", "Demo", "--data-dir", "/tmp/fb"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->windowWidth, 720);
    EXPECT_EQ(options->windowHeight, 1280);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->scene, "Demo");
    EXPECT_EQ(options->dataDir, "/tmp/fb");
}

TEST(AppOptions, DefaultsAndAScreenshotOfTheFirstFrame) {
    const auto defaults = ParseAppOptions({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_EQ(defaults->windowWidth, 540);
    EXPECT_EQ(defaults->windowHeight, 960);
    EXPECT_EQ(defaults->frames, 0);
    const auto shot = ParseAppOptions({"--screenshot", "a.png"});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->frames, 1);
}

TEST(AppOptions, RejectsBadArguments) {
    engine::SetLogToStderr(false);
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--window"},       {"--window", "540"}, {"--window", "0x960"},
        {"--window", "axb"}, {"--frames", "-1"}, {"--frames", "3x"}};
    for (const auto& arguments : bad) EXPECT_FALSE(ParseAppOptions(arguments)) << arguments[0];
    engine::SetLogToStderr(true);
}

}  // namespace
