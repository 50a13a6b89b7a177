// The real game in a window under a virtual X server: the window's size and full screen
// are kept in the player record and come back at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "RunCommand.h"
#include "TempFolder.h"
#include "engine/services/SqlitePreferences.h"

namespace {

// The width and height a PNG file declares.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(WindowRestart, TheWindowsSizeAndFullScreenSurviveARestart) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    TempFolder folder;
    const std::string data = (folder / "data").string();
    const auto run = [&](const std::string& extra) {
        return RunCommand("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                          std::string(FOURBEAT_EXECUTABLE) + " --scene MainScene --data-dir " + data + " " +
                          extra);
    };
    auto [first, firstOut] = run("--window 600x700 --frames 40");
    ASSERT_EQ(first, 0) << firstOut;

    const std::filesystem::path again = folder / "again.png";
    auto [second, secondOut] = run("--frames 3 --screenshot " + again.string());
    ASSERT_EQ(second, 0) << secondOut;
    EXPECT_EQ(PngSize(again), (std::pair{600, 700}));

    {
        engine::SqlitePreferences store(folder / "data" / "preferences.db");
        store.SetInt("FullScreen", 1);
    }
    const std::filesystem::path full = folder / "full.png";
    auto [third, thirdOut] = run("--frames 3 --screenshot " + full.string());
    ASSERT_EQ(third, 0) << thirdOut;
    // The whole screen, which lies wide where the window stood tall.
    const auto [width, height] = PngSize(full);
    EXPECT_GT(width, height);
    EXPECT_GE(width, 1024);
}

}  // namespace
