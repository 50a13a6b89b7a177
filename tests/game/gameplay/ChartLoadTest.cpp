#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"
#include "tests/game/TestScene.h"
#include "tests/game/gameplay/ScoreboardScene.h"

namespace {

TEST(ChartLoad, ReadsTheChosenChartByUrlWhenTheSceneStarts) {
    FixtureEngine fixture;
    PlayerLocalData::chartFileName("Alpha-easy");
    BuildScoreboardObjects(fixture.engine);
    GameManager& board = fixture.engine.CreateObject("GameManager").AddComponent<GameManager>();
    NoteManager& notes = fixture.engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    fixture.engine.Step(1.0 / 60);
    EXPECT_EQ(NoteManager::instance, &notes);
    EXPECT_TRUE(notes.songTimeList.empty());  // the read takes frames; the lists are empty until then

    ASSERT_TRUE(fixture.StepUntil([&] { return board.NoteCount() > 0; }));
    EXPECT_EQ(notes.SongBpm(), 120);
    EXPECT_EQ(notes.songTime, 12.5f);
    EXPECT_EQ(board.DiffTimes(), 10);
    EXPECT_EQ(board.NoteCount(), 4);
    EXPECT_EQ(notes.songTimeList, (std::vector<float>{1000, 1500, 2000, 2500}));
    EXPECT_EQ(notes.noteTypeList, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(notes.noteLengthList, (std::vector<float>{0, 0, 2, 1.5f}));
    ASSERT_EQ(notes.noteTimeList.size(), 4u);
    EXPECT_GE(notes.noteTimeList[2], 1);
    EXPECT_LE(notes.noteTimeList[2], 3);
}

TEST(ChartLoad, AMissingChartLeavesThePlayEmpty) {
    FixtureEngine fixture;
    engine::SetLogToStderr(false);
    std::vector<std::string> warnings;
    int observer = engine::AddLogObserver([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    PlayerLocalData::chartFileName("Missing-hard");
    BuildScoreboardObjects(fixture.engine);
    GameManager& board = fixture.engine.CreateObject("GameManager").AddComponent<GameManager>();
    NoteManager& notes = fixture.engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    auto aboutTheChart = [&] {
        return std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("Missing-hard") != std::string::npos; });
    };
    bool reported = fixture.StepUntil(aboutTheChart);
    engine::RemoveLogObserver(observer);
    engine::SetLogToStderr(true);

    ASSERT_TRUE(reported);
    EXPECT_TRUE(notes.songTimeList.empty());
    EXPECT_EQ(notes.SongBpm(), 132);
    EXPECT_EQ(board.DiffTimes(), 1);
    EXPECT_EQ(board.NoteCount(), 0);
}

}  // namespace
