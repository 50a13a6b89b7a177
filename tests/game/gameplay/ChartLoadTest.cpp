/*
 * Loads charts the way a play does: the chosen file name is put in PlayerLocalData, a scoreboard
 * and a note manager are created, and frames are stepped until the result shows. The fixture comes
 * before them because it points the asset lookups at the test folder. Covered are a good chart, a
 * missing one, and one whose stated time is longer than its music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "game/common/ResourceFiles.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/DataLoadManager.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "tests/game/TestScene.h"
#include "tests/game/gameplay/ScoreboardScene.h"

namespace {

TEST(ChartLoad, ReadsTheChosenChartByUrlWhenTheSceneStarts) {
    FixtureEngine fixture;
    PlayerLocalData::chartFileName("Alpha-easy");
    GameManager& board = AddScoreboard(fixture.engine);
    NoteManager& notes = fixture.engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    fixture.engine.Step(1.0 / 60);
    EXPECT_EQ(NoteManager::instance, &notes);
    EXPECT_TRUE(notes.songTimeList.empty());  // the read takes frames; the lists are empty until then

    // The board's note count leaves zero once the rows are in, so it serves as the sign that the
    // load is over.
    ASSERT_TRUE(fixture.StepUntil([&] { return board.NoteCount() > 0; }));
    EXPECT_EQ(notes.SongBpm(), 120);
    EXPECT_EQ(notes.songTime, 12.5f);
    EXPECT_EQ(board.DiffTimes(), 10);
    EXPECT_EQ(board.NoteCount(), 4);
    EXPECT_EQ(notes.songTimeList, (std::vector<float>{1000, 1500, 2000, 2500}));
    EXPECT_EQ(notes.noteTypeList, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(notes.noteLengthList, (std::vector<float>{0, 0, 2, 1.5f}));
    // noteTimeList holds lanes, not times. The size is asserted first because the lines below
    // index into the list.
    ASSERT_EQ(notes.noteTimeList.size(), 4u);
    // This lane is checked as a range because an any-lane note draws 1 to 3 and no seed is set
    // here.
    EXPECT_GE(notes.noteTimeList[2], 1);
    EXPECT_LE(notes.noteTimeList[2], 3);
}

TEST(ChartLoad, AMissingChartLeavesThePlayEmpty) {
    FixtureEngine fixture;
    LogCapture log;
    const std::vector<std::string>& warnings = log.warnings;
    PlayerLocalData::chartFileName("Missing-hard");
    GameManager& board = AddScoreboard(fixture.engine);
    NoteManager& notes = fixture.engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    auto aboutTheChart = [&] {
        return std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("Missing-hard") != std::string::npos; });
    };
    // With no chart the note count stays 0, so the warning that names the file is what ends the
    // wait.
    bool reported = fixture.StepUntil(aboutTheChart);

    ASSERT_TRUE(reported);
    EXPECT_TRUE(notes.songTimeList.empty());
    // 132 bpm and a DiffTimes of 1 are the values held before any chart is read.
    EXPECT_EQ(notes.SongBpm(), 132);
    EXPECT_EQ(board.DiffTimes(), 1);
    EXPECT_EQ(board.NoteCount(), 0);
}

// A chart's "time" of 3e38 s would keep the play from ever ending: the music's length is played.
TEST(ChartLoad, ASongTimeLongerThanTheMusicIsCutToIt) {
    namespace fs = std::filesystem;
    // Works on a copy, since the chart is overwritten below and the shared test data must stay as
    // it is.
    TempFolder assets;
    fs::copy(fs::path(FOURBEAT_GAME_TEST_DATA) / "StreamingAssets", assets / "StreamingAssets",
             fs::copy_options::recursive);
    fs::create_directories(assets / "Resources/music");
    // A short sound stands in as the song's music, so that the stated time is longer than it.
    fs::copy_file(fs::path(FOURBEAT_ASSETS) / "Resources/Audio/tap.wav",
                  assets / "Resources/music/Alpha.wav");
    // 3e38 still fits in a float, so it is read as a finite number and not refused as malformed.
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // the load.
    std::ofstream(assets / "StreamingAssets/Chart/Alpha-easy.json", std::ios::trunc)
        << R"({"song": {"bpm": 120, "time": 3e38, "difficulty": "easy", "noteList": [[10, 1, 1, 0]]}})";
    FixtureEngine fixture(assets.Path());
    std::ifstream catalogueFile(assets / "StreamingAssets/SongLib/songLib.json");
    DataLoadManager::FillCatalogue(std::string(std::istreambuf_iterator<char>(catalogueFile), {}),
                                   SongLibManager::getInstance());
    PlayerLocalData::songID("z01");
    PlayerLocalData::chartFileName("Alpha-easy");
    LogCapture log;
    GameManager& board = AddScoreboard(fixture.engine);
    NoteManager& notes = fixture.engine.CreateObject("NoteManager").AddComponent<NoteManager>();

    ASSERT_TRUE(fixture.StepUntil([&] { return board.NoteCount() > 0; }));
    const double musicLength = ResourceFiles::Sound("music/Alpha")->Length();
    // Guards the comparison below, which an empty sound could pass with zero on both sides. It
    // also puts the chart's one note, at 10 ms, inside the music.
    EXPECT_GT(musicLength, 0.05);
    EXPECT_FLOAT_EQ(notes.songTime, static_cast<float>(musicLength));
    EXPECT_FALSE(notes.ChartUnreadable());
    EXPECT_TRUE(log.Contains("longer than the music"));
}

}  // namespace
