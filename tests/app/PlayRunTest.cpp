// Runs the real game executable headless on a shipped song with --autoplay: its figures
// line and screenshots taken mid-song, of the revive offer and of the result screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FileText.h"
#include "RunCommand.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace {

class PlayRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           ("fourbeat-play-" + std::to_string(::getpid())));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*folder);
        delete folder;
    }
    static std::string Play(const std::string& song, const std::string& extra) {
        return std::string(FOURBEAT_EXECUTABLE) + " --headless --play " + song + " --autoplay --data-dir " +
               (*folder / song).string() + " " + extra;
    }

    static inline std::filesystem::path* folder = nullptr;
};

TEST_F(PlayRunTest, AnAutoplayOfAHardChartEarnsThreeStarsWithoutAMiss) {
    auto [status, out] = RunCommand(Play("fb07h", ""));
    ASSERT_EQ(status, 0) << out;
    nlohmann::json figures = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << out;
    EXPECT_EQ(figures["miss"], 0);
    EXPECT_EQ(figures["cool"], 0);
    EXPECT_EQ(figures["stars"], 3);
    EXPECT_GT(figures["perfect"].get<int>(), 100);
    EXPECT_GT(figures["holdTicks"].get<int>(), 0);
    // Every head perfect, every hold completed: the combo never broke.
    EXPECT_GE(figures["maxCombo"].get<int>(), figures["perfect"].get<int>());
}

// A practice at 0.8x: the autoplay earns every figure of 1x, the record no star and no
// unlock; its replay is kept with its rate, as no best, and plays back the same.
TEST_F(PlayRunTest, APracticeAtARateEarnsTheFiguresOfOneButNothingElseAndItsReplayPlaysBack) {
    const auto figuresAt = [](const std::string& rate) {
        const std::filesystem::path data = *folder / ("rate" + rate);
        auto [status, out] =
            RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb03n --autoplay" + " --rate " +
                       rate + " --data-dir " + data.string());
        EXPECT_EQ(status, 0) << out;
        return std::pair{nlohmann::json::parse(out, nullptr, false), data};
    };
    const auto [atOne, oneData] = figuresAt("1");
    const auto [practice, data] = figuresAt("0.8");
    ASSERT_TRUE(atOne.is_object() && practice.is_object());
    for (const char* figure : {"score", "perfect", "cool", "miss", "maxCombo", "holdTicks"})
        EXPECT_EQ(practice[figure], atOne[figure]) << figure;
    EXPECT_EQ(practice["miss"], 0);
    EXPECT_EQ(practice["rate"], 0.8);
    EXPECT_GT(atOne["starTotal"].get<int>(), 0);
    EXPECT_EQ(practice["starTotal"], 0);
    EXPECT_TRUE(practice["unlocked"].empty());

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(data / "replays" / "recent"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(data / "replays" / "best")) << "a practice is no chart's best";
    auto [status, out] = RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --replay " +
                                    kept[0].string() + " --data-dir " + data.string());
    EXPECT_EQ(status, 0) << out;
    const nlohmann::json replayed = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(replayed.is_object()) << out;
    EXPECT_EQ(replayed["score"], practice["score"]);
}

// A pixel of a note, a hold or a flick: bright and coloured, unlike the lanes, the white
// texts and the dark background.
bool IsNote(engine::Color c) {
    float high = std::max({c.r, c.g, c.b});
    float low = std::min({c.r, c.g, c.b});
    return high > 0.7f && low < 0.5f;
}

// A pixel of a lane's floor (possibly lit by its key).
bool IsFloor(engine::Color c) {
    return c.b > 0.15f && c.b < 0.5f && c.b > c.r + 0.05f && c.r < 0.35f;
}

// What a screenshot of the play shows, measured in the 1080 x 1920 layout.
struct PlayShot {
    std::array<int, 4> notePixels{};  // per lane, from the lanes' far end to above the keys
    int laneRows = 0;                 // rows in which the four lanes were found
    int scorePixels = 0;              // white pixels of the score text
    int comboPixels = 0;              // white pixels of the combo count
};

PlayShot Measure(const engine::Texture& shot) {
    const float scale = static_cast<float>(shot.Width()) / 1080;
    auto at = [&shot, scale](int x, int y) {
        return shot.Pixel(static_cast<int>(static_cast<float>(x) * scale),
                          static_cast<int>(static_cast<float>(y) * scale));
    };
    auto whites = [&at](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Color c = at(x, y);
                count += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
            }
        return count;
    };
    PlayShot measured;
    // Each row is split in four by the floor's edges; the judgement sprite's box in the
    // middle is left out.
    for (int y = 480; y < 1380; ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < 1080; ++x) {
            if (!IsFloor(at(x, y))) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0 || right - left < 200) continue;
        ++measured.laneRows;
        for (int x = left; x <= right; ++x) {
            bool sprite = y > 760 && y < 920 && x > 300 && x < 780;
            if (sprite || !IsNote(at(x, y))) continue;
            measured.notePixels[std::min(3, 4 * (x - left) / (right - left + 1))] += 1;
        }
    }
    measured.scorePixels = whites(570, 210, 990, 290);  // below the song's title
    measured.comboPixels = whites(240, 580, 840, 740);
    return measured;
}

TEST_F(PlayRunTest, AScreenshotMidSongShowsNotesOnEveryLaneTheScoreAndTheCombo) {
    std::filesystem::create_directories(*folder);
    const std::filesystem::path file = *folder / "mid-song.png";
    // Frames of 1/60 s: 25 s into the run, about 20 s into the song.
    auto [status, out] =
        RunCommand(Play("fb07h", "--frames 1500 --window 1080x1920 --screenshot " + file.string()));
    ASSERT_EQ(status, 0) << out;
    std::shared_ptr<engine::Texture> shot = engine::Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 1080);
    ASSERT_EQ(shot->Height(), 1920);
    PlayShot measured = Measure(*shot);
    EXPECT_GT(measured.laneRows, 600);
    for (int lane = 0; lane < 4; ++lane) EXPECT_GT(measured.notePixels[lane], 200) << "lane " << lane + 1;
    EXPECT_GT(measured.scorePixels, 300);
    EXPECT_GT(measured.comboPixels, 1000);
}

// The same in a window under a virtual X server, when there is one. Its frames take real
// time, however long a busy machine makes them: the shot is taken at a moment of the song,
// not after a count of frames. Notes on the lanes, not on each one.
TEST_F(PlayRunTest, AWindowedAutoplayUnderXvfbShowsNotesTheScoreAndTheCombo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    std::filesystem::create_directories(*folder);
    const std::filesystem::path file = *folder / "windowed.png";
    // Under the sanitizers, the desktop libraries behind a window (D-Bus) keep memory to
    // the end of the process: not ours to report.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                std::string(FOURBEAT_EXECUTABLE) +
                                " --play fb07h --autoplay --screenshot-at 8 --window 540x960 --data-dir " +
                                (*folder / "windowed").string() + " --screenshot " + file.string();
    auto [status, out] = RunCommand(command);
    ASSERT_EQ(status, 0) << out;
    std::shared_ptr<engine::Texture> shot = engine::Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 540);
    PlayShot measured = Measure(*shot);
    EXPECT_GT(measured.laneRows, 600);
    int notes = 0;
    for (int pixels : measured.notePixels) notes += pixels;
    EXPECT_GT(notes, 200);
    EXPECT_GT(measured.scorePixels, 100);
    EXPECT_GT(measured.comboPixels, 200);
}

// Pixels in a box of the 1080 x 1920 layout (from the top left) that pass the test.
int CountPixels(const engine::Texture& shot, int x0, int y0, int x1, int y1,
                const std::function<bool(engine::Color)>& passes) {
    const float scale = static_cast<float>(shot.Width()) / 1080;
    int count = 0;
    for (int y = static_cast<int>(static_cast<float>(y0) * scale);
         y < static_cast<int>(static_cast<float>(y1) * scale); ++y)
        for (int x = static_cast<int>(static_cast<float>(x0) * scale);
             x < static_cast<int>(static_cast<float>(x1) * scale); ++x)
            count += passes(shot.Pixel(x, y));
    return count;
}
bool IsWhite(engine::Color c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool IsGold(engine::Color c) {
    return c.r > 0.8f && c.g > 0.55f && c.b < 0.4f;
}
bool IsBlue(engine::Color c) {
    return c.b > 0.8f && c.r < 0.5f;
}
bool IsPink(engine::Color c) {
    return c.r > 0.8f && c.g < 0.6f && c.b > 0.3f;
}

TEST_F(PlayRunTest, AFailedAutoplayRunsThroughTheReviveCountdownToAFailedResult) {
    auto [status, out] =
        RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb07h --autoplay-misses " +
                   "--data-dir " + (*folder / "failed").string());
    ASSERT_EQ(status, 0) << out;
    nlohmann::json figures = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(figures.is_object()) << out;
    EXPECT_EQ(figures["miss"], 6) << "the hard chart's six lives";
    EXPECT_EQ(figures["perfect"], 0);
    EXPECT_EQ(figures["stars"], 0);
    EXPECT_EQ(figures["starTotal"], 0);
    EXPECT_EQ(figures["unlocked"], nlohmann::json::array());
}

TEST_F(PlayRunTest, AHeadlessPlayWithoutAutoplayEndsWithItsSong) {
    // Nobody presses: every note passes, the life runs out and the run ends on its own. The
    // timeout only keeps a regression from hanging the suite.
    auto [status, out] =
        RunCommand("timeout 60 " + std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb01n " +
                   "--data-dir " + (*folder / "unplayed").string());
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "") << "no figures without --autoplay";
}

TEST_F(PlayRunTest, ADisplayThatCannotBeOpenedIsAnErrorNamingIt) {
    auto [status, out] =
        RunCommand("(env -u SDL_VIDEODRIVER DISPLAY=:97 " + std::string(FOURBEAT_EXECUTABLE) +
                   " --frames 1 --data-dir " + (*folder / "nodisplay").string() + " 2>&1)");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot open the display :97"), std::string::npos) << out;
}

TEST_F(PlayRunTest, ThreeStarPlaysAddUpOnTheResultScreenAndUnlockTheFirstStarLockedSong) {
    const std::string data = (*folder / "stars").string();
    struct Step {
        const char* song;
        int total;
        nlohmann::json unlocked;
    };
    // "Velvet Static" easy needs more than 6 stars: the third play unlocks it.
    for (const Step& step :
         {Step{"fb07e", 3, nlohmann::json::array()}, Step{"fb07n", 6, nlohmann::json::array()},
          Step{"fb07h", 9, nlohmann::json::array({"fb06e"})}}) {
        auto [status, out] = RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play " + step.song +
                                        " --autoplay --data-dir " + data);
        ASSERT_EQ(status, 0) << out;
        nlohmann::json figures = nlohmann::json::parse(out, nullptr, false);
        ASSERT_TRUE(figures.is_object()) << out;
        EXPECT_EQ(figures["stars"], 3) << step.song;
        EXPECT_EQ(figures["starTotal"], step.total) << step.song;
        EXPECT_EQ(figures["unlocked"], step.unlocked) << step.song;
    }
}

// The log's status lines of a normal play (the ranking strip asked for before its song and
// player are known, and so on) are for the log file, not a warning to the player.
TEST_F(PlayRunTest, ThePlaysStatusLinesStayInTheLogFileOffTheTerminal) {
    const std::filesystem::path data = *folder / "status-lines";
    auto [status, out] =
        RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb07e --autoplay --data-dir " +
                   data.string() + " 2>&1 >/dev/null");
    ASSERT_EQ(status, 0) << out;
    const std::string log = FileText(data / "fourbeat.log");
    EXPECT_NE(log.find("\n在请求前需要设置好当前的歌曲和用户名\n"), std::string::npos) << log;
    for (const char* line : {"在请求前需要设置好当前的歌曲和用户名", "加载中...", "监听中...", "签到天数"})
        EXPECT_EQ(out.find(line), std::string::npos) << out;
}

TEST_F(PlayRunTest, AScreenshotOfTheReviveOfferShowsItsTitleCountdownAndReviveButton) {
    std::filesystem::create_directories(*folder);
    const std::filesystem::path file = *folder / "revive.png";
    // The hard chart's sixth miss comes about 7 s into the run; two seconds of the offer later.
    auto [status, out] =
        RunCommand(std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb07h --autoplay-misses " +
                   "--frames 560 --window 540x960 --data-dir " + (*folder / "revive").string() +
                   " --screenshot " + file.string());
    ASSERT_EQ(status, 0) << out;
    std::shared_ptr<engine::Texture> shot = engine::Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_GT(CountPixels(*shot, 240, 510, 840, 610, IsPink), 500) << "\"Out of life!\"";
    EXPECT_GT(CountPixels(*shot, 390, 700, 690, 940, IsWhite), 1500) << "the seconds left";
    EXPECT_GT(CountPixels(*shot, 220, 1190, 860, 1330, IsBlue), 5000) << "the revive button";
}

TEST_F(PlayRunTest, AScreenshotOfTheResultScreenAfterItsCountdownShowsStarsScoreAndTheEndButtons) {
    std::filesystem::create_directories(*folder);
    const std::string data = (*folder / "result").string();
    const std::filesystem::path file = *folder / "result.png";
    // The first result screen offers the rate prompt; the second, on the same day, does not.
    for (int run = 0; run < 2; ++run) {
        auto [status, out] = RunCommand(
            std::string(FOURBEAT_EXECUTABLE) + " --headless --play fb07e --autoplay " +
            "--frames 20000 --window 540x960 --data-dir " + data + " --screenshot " + file.string());
        ASSERT_EQ(status, 0) << out;
    }
    std::shared_ptr<engine::Texture> shot = engine::Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_GT(CountPixels(*shot, 220, 290, 860, 510, IsGold), 3000) << "three stars";
    EXPECT_GT(CountPixels(*shot, 200, 680, 880, 800, IsWhite), 1500) << "the score";
    EXPECT_GT(CountPixels(*shot, 85, 1370, 525, 1530, IsBlue), 8000) << "the restart button";
    EXPECT_GT(CountPixels(*shot, 555, 1370, 995, 1530, IsBlue), 8000) << "the home button";
}

}  // namespace
