// Plays in a window under a virtual X server at 30, 60 and 144 frames a second, at once:
// each play's replay earns that play's figures. A program of its own: the three songs take
// longer than a test's usual time limit.

#include <future>

#include "ReplayRunFixture.h"

namespace {

TEST_F(ReplayRunTest, WindowedPlaysAtThirtySixtyAndHundredFortyFourFramesPlayBackExactly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    std::vector<std::future<std::pair<int, std::string>>> plays;
    for (int rate : {30, 60, 144}) {
        // Frames for 85 s at the rate: the song (67 s), its countdown and its end.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x1024x24' " +
            std::string(FOURBEAT_EXECUTABLE) + " --play fb00e --autoplay --frame-rate " +
            std::to_string(rate) + " --frames " + std::to_string(rate * 85) +
            " --window 270x480 --data-dir " + Data("window-" + std::to_string(rate)).string();
        plays.push_back(std::async(std::launch::async, [command] { return RunCommand(command); }));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string rate = std::to_string(std::vector{30, 60, 144}[i]);
        auto [status, out] = plays[i].get();
        ASSERT_EQ(status, 0) << rate << ": " << out;
        const std::vector<fs::path> recent = Files(Data("window-" + rate) / "replays" / "recent");
        ASSERT_EQ(recent.size(), 1u) << rate;
        const nlohmann::json played =
            nlohmann::json::parse(out.substr(out.rfind("{\"cool\"")), nullptr, false);
        const nlohmann::json replay = Document(recent[0]);
        EXPECT_EQ(replay["figures"]["score"], played["score"]) << rate;
        EXPECT_EQ(replay["figures"]["errorsMs"], played["errorsMs"]) << rate;
        auto [checked, figures] = Replay(recent[0]);
        EXPECT_EQ(checked, 0) << rate << ": " << figures;
        EXPECT_EQ(LastLine(figures), replay["figures"]) << rate;
    }
}

}  // namespace
