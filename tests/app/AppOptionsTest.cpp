/*
 * Checks the game's command-line rules by passing ParseAppOptions argument lists, without a
 * program name, and reading the result. An accepted list is checked field by field, after an
 * ASSERT_TRUE in most tests that ends the test before an empty result is dereferenced. A refused
 * list has to give an empty result and exactly one logged error, counted by a LogCapture that
 * exists before the parse. Dependencies between options are tested alongside the values
 * themselves, so a new rule usually needs both an accepted and a refused list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "app/AppOptions.h"

namespace {

TEST(AppOptions, ReadsEveryOption) {
    // The window size is width first: "720x1280" has to come back as 720 and 1280.
    const auto options = ParseAppOptions({"--headless", "--window", "720x1280", "--screenshot", "shot.png",
                                          "--frames", "12", "--scene", "Demo", "--data-dir", "/tmp/fb",
                                          "--assets", "/opt/fb/assets", "--verbose"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->windowWidth, 720);
    EXPECT_EQ(options->windowHeight, 1280);
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->scene, "Demo");
    EXPECT_EQ(options->dataDir, "/tmp/fb");
    EXPECT_EQ(options->assets, "/opt/fb/assets");
    EXPECT_TRUE(options->verbose);
}

TEST(AppOptions, HelpAndVersionAreFlags) {
    EXPECT_TRUE(ParseAppOptions({"--help"})->help);
    EXPECT_TRUE(ParseAppOptions({"--version"})->version);
    const auto plain = ParseAppOptions({});
    EXPECT_FALSE(plain->help || plain->version || plain->verbose);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that includes the space.
    EXPECT_EQ(AppVersion().rfind("fourbeat ", 0), 0u);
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
    // A screenshot without a frame count turns the default of 0 into 1, while an explicit count
    // such as the 12 above is kept.
    EXPECT_EQ(shot->frames, 1);
}

TEST(AppOptions, AnAutoplayThatMissesIsAnAutoplayAndNeedsASong) {
    const auto misses = ParseAppOptions({"--play", "fb01e", "--autoplay-misses"});
    ASSERT_TRUE(misses);
    // The one flag sets both fields; plain --autoplay below must leave autoplayMisses unset.
    EXPECT_TRUE(misses->autoplay);
    EXPECT_TRUE(misses->autoplayMisses);
    const auto plain = ParseAppOptions({"--play", "fb01e", "--autoplay"});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->autoplayMisses);
    LogCapture log;
    EXPECT_FALSE(ParseAppOptions({"--autoplay-misses"}));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AppOptions, AnImportTakesEveryPathUpToTheNextOption) {
    // "songs dir" is one argument with a space in it, and "--json" ends the path list and still
    // takes effect as an option.
    const auto options =
        ParseAppOptions({"--import", "a.osz", "songs dir", "--json", "--data-dir", "/tmp/fb"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->importPaths, (std::vector<std::filesystem::path>{"a.osz", "songs dir"}));
    EXPECT_TRUE(options->importJson);
    EXPECT_EQ(options->dataDir, "/tmp/fb");
}

TEST(AppOptions, FiguresOfAPlayThePlayerPlaysAtAChosenFrameRate) {
    const auto played = ParseAppOptions({"--play", "fb11h", "--figures", "--frame-rate", "144"});
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->figures);
    EXPECT_FALSE(played->autoplay);
    EXPECT_EQ(played->frameRate, 144);
    // 0 means no rate was given, which is why an explicit "--frame-rate 0" is refused in the last
    // test.
    EXPECT_EQ(ParseAppOptions({})->frameRate, 0);
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it then convert. The cases are a missing song and a clash with
    // autoplay.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--figures"}, {"--play", "fb11h", "--figures", "--autoplay"}}) {
        LogCapture log;
        EXPECT_FALSE(ParseAppOptions(bad)) << bad.size();
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST(AppOptions, AScreenshotAtAMomentOfTheSongIsOfAPlayedSongAndNeedsNoFrameCount) {
    const auto at = ParseAppOptions({"--play", "fb07h", "--screenshot", "a.png", "--screenshot-at", "12.5"});
    ASSERT_TRUE(at);
    EXPECT_DOUBLE_EQ(at->screenshotAt, 12.5);
    EXPECT_EQ(at->frames, 0) << "the song's moment ends the run";
    // In order: no song, no screenshot, a moment of zero, and a number with trailing text.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--screenshot", "a.png", "--screenshot-at", "3"},
          {"--play", "fb07h", "--screenshot-at", "3"},
          {"--play", "fb07h", "--screenshot", "a.png", "--screenshot-at", "0"},
          {"--play", "fb07h", "--screenshot", "a.png", "--screenshot-at", "3s"}}) {
        LogCapture log;
        EXPECT_FALSE(ParseAppOptions(bad)) << bad.back();
        EXPECT_EQ(log.errors.size(), 1u) << bad.back();
    }
}

TEST(AppOptions, ARateIsOneOfThePracticeStepsForAPlayedSong) {
    for (const auto& [text, rate] : {std::pair{"0.85", 0.85}, std::pair{"0.75", 0.75}, std::pair{"1.5", 1.5},
                                     std::pair{"1", 1.0}, std::pair{"1.05", 1.05}}) {
        const auto options = ParseAppOptions({"--play", "fb01h", "--autoplay", "--rate", text});
        ASSERT_TRUE(options) << text;
        EXPECT_DOUBLE_EQ(options->rate, rate) << text;
    }
    // 0.7 and 1.55 lie just outside the accepted 0.75 and 1.5, 0.83 falls between steps of 0.05,
    // and the last list has no song.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--play", "fb01h", "--rate", "0.7"},
                                                {"--play", "fb01h", "--rate", "1.55"},
                                                {"--play", "fb01h", "--rate", "0.83"},
                                                {"--play", "fb01h", "--rate", "fast"},
                                                {"--rate", "0.85"}}) {
        LogCapture log;
        EXPECT_FALSE(ParseAppOptions(bad)) << bad.back();
        EXPECT_EQ(log.errors.size(), 1u) << bad.back();
    }
}

TEST(AppOptions, RejectsBadArguments) {
    // "0x960" splits into a width of 0 and a height of 960, so the zero is what gets refused.
    // "--import --json" has no path before the next option, and "--json" alone has no import to
    // report on.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--window"},           {"--window", "540"}, {"--window", "0x960"},
        {"--window", "axb"}, {"--frames", "-1"},     {"--frames", "3x"},  {"--assets"},
        {"--import"},        {"--import", "--json"}, {"--json"},          {"--frame-rate", "0"}};
    for (const auto& arguments : bad) {
        // Made anew for each list, so one case's error cannot count towards the next.
        LogCapture log;
        EXPECT_FALSE(ParseAppOptions(arguments)) << arguments[0];
        EXPECT_EQ(log.errors.size(), 1u) << arguments[0];
    }
}

}  // namespace
