/*
 * Hands chart texts straight to the note manager's parser and checks what it and the scoreboard
 * hold afterwards. The fields are taken in the order bpm, time, difficulty, noteList; a bad one
 * ends the read and leaves the earlier values in place. A bad row, by contrast, is dropped alone
 * with a warning. Text that is not valid JSON, or is nested too deep, changes nothing at all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "tests/game/gameplay/ScoreboardScene.h"

namespace {

// A scene with the scoreboard started and a scheduler that is not: charts are
// handed to it directly.
struct ChartScene {
    ChartScene() {
        board = &AddScoreboard(engine);
        // Starts the scoreboard before the note manager exists. No frame runs after that, so the
        // manager does not start a load of its own that could mix with the text a test gives it.
        engine.Step(0);
        notes = &engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    }
    engine::Engine engine;
    // Both pointers refer to components inside the engine above and are valid only as long as this
    // scene.
    GameManager* board = nullptr;
    NoteManager* notes = nullptr;
};

// The four lists run in parallel, one entry per row that was kept, in playing order.
struct Expected {
    float bpm;
    float time;
    int diffTimes;
    int noteCount;
    std::vector<float> times;
    std::vector<int> lanes;
    std::vector<int> types;
    std::vector<float> lengths;
};

struct Case {
    const char* name;
    std::string json;
    Expected expected;
};

// The state before any chart is read; a case that expects it shows that not even the bpm was
// stored.
const Expected Untouched{132, 0, 1, 0, {}, {}, {}, {}};

TEST(ChartParse, ReadsTheDocumentsOfTheTable) {
    // Difficulty sets DiffTimes: easy 10, normal 15, hard 20, and an unknown word such as "Hard"
    // counts as easy. Sorting by time is stable: rows at 3000, 1000, 3000, 1000 in lanes 1, 2, 3,
    // 4 come out as lanes 2, 4, 1, 3. A length of 64 beats is the last one accepted, and the limit
    // holds for plain notes too: the type 1 row with 64.5 is dropped.
    const std::vector<Case> cases{
        {"numbers and numbers as strings",
         R"({"song": {"bpm": "128", "time": "95.5", "difficulty": "hard", "extra": 1,
                      "noteList": [["1000", "2", "1", "0"], [1500, 3, 3, "2.5"], [1750.5, 4, 2, 0.0]]}})",
         {128, 95.5f, 20, 3, {1000, 1500, 1750.5f}, {2, 3, 4}, {1, 3, 2}, {0, 2.5f, 0}}},
        {"\"Hard\" is no difficulty",
         R"({"song": {"bpm": 120, "time": 60, "difficulty": "Hard", "noteList": [[0, 1, 1, 0]]}})",
         {120, 60, 10, 1, {0}, {1}, {1}, {0}}},
        {"\"normal\"",
         R"({"song": {"bpm": 90, "time": 1, "difficulty": "normal", "noteList": []}})",
         {90, 1, 15, 0, {}, {}, {}, {}}},
        {"empty noteList keeps the values before it",
         R"({"song": {"bpm": 140, "time": 30.25, "difficulty": "easy", "noteList": []}})",
         {140, 30.25f, 10, 0, {}, {}, {}, {}}},
        {"bpm 128.5 stops the read",
         R"({"song": {"bpm": 128.5, "time": 95.5, "difficulty": "hard", "noteList": [[1000, 1, 1, 0]]}})",
         Untouched},
        {"a missing time stops after the bpm",
         R"({"song": {"bpm": 100, "difficulty": "hard", "noteList": [[1000, 1, 1, 0]]}})",
         {100, 0, 1, 0, {}, {}, {}, {}}},
        {"a missing noteList stops after the difficulty",
         R"({"song": {"bpm": 100, "time": 5, "difficulty": "hard"}})",
         {100, 5, 20, 0, {}, {}, {}, {}}},
        {"unsorted rows sorted by time, equal times in file order",
         R"({"song": {"bpm": 100, "time": 5, "difficulty": "easy",
                      "noteList": [[3000, 1, 1, 0], [1000, 2, 1, 0], [3000, 3, 2, 0], [1000, 4, 3, 1]]}})",
         {100, 5, 10, 4, {1000, 1000, 3000, 3000}, {2, 4, 1, 3}, {1, 3, 1, 2}, {0, 1, 0, 0}}},
        {"bpm 0 stops the read", R"({"song": {"bpm": 0, "time": 5, "difficulty": "hard", "noteList": []}})",
         Untouched},
        {"a negative bpm stops the read",
         R"({"song": {"bpm": -120, "time": 5, "difficulty": "hard", "noteList": []}})", Untouched},
        {"bpm above 1000 stops the read",
         R"({"song": {"bpm": 1001, "time": 5, "difficulty": "hard", "noteList": []}})", Untouched},
        {"time 0 stops after the bpm",
         R"({"song": {"bpm": 100, "time": 0, "difficulty": "hard", "noteList": [[1000, 1, 1, 0]]}})",
         {100, 0, 1, 0, {}, {}, {}, {}}},
        {"a negative time stops after the bpm",
         R"({"song": {"bpm": 100, "time": "-5", "difficulty": "hard", "noteList": [[1000, 1, 1, 0]]}})",
         {100, 0, 1, 0, {}, {}, {}, {}}},
        {"hold lengths outside 0 to 64 beats leave their rows out",
         R"({"song": {"bpm": 100, "time": 5, "difficulty": "easy",
                      "noteList": [[1000, 1, 3, 3e38], [1100, 2, 3, -1], [1200, 3, 3, 64], [1300, 4, 1, 64.5]]}})",
         {100, 5, 10, 1, {1200}, {3}, {3}, {64}}},
        {"empty song", R"({"song": {}})", Untouched},
        {"no song", R"({"songs": {"bpm": 100}})", Untouched},
        {"not JSON", "<html>404</html>", Untouched},
        {"nested too deep",
         R"({"song": {"bpm": 100, "time": 5, "noteList": [)" + std::string(50000, '[') +
             std::string(50000, ']') + "]}}",
         Untouched},
        {"empty text", "", Untouched},
    };
    // A new log and scene for each case, because a read that stops early keeps the older values
    // and would show those of the case before.
    for (const Case& c : cases) {
        LogCapture log;
        ChartScene scene;
        GameManager& board = *scene.board;
        NoteManager& notes = *scene.notes;
        notes.parseJsonData(c.json);
        const Expected& e = c.expected;
        EXPECT_EQ(notes.SongBpm(), e.bpm) << c.name;
        EXPECT_EQ(notes.songTime, e.time) << c.name;
        EXPECT_EQ(board.DiffTimes(), e.diffTimes) << c.name;
        EXPECT_EQ(board.NoteCount(), e.noteCount) << c.name;
        EXPECT_EQ(notes.songTimeList, e.times) << c.name;
        // The lanes are compared with noteTimeList, which holds them in spite of its name.
        EXPECT_EQ(notes.noteTimeList, e.lanes) << c.name;
        EXPECT_EQ(notes.noteTypeList, e.types) << c.name;
        EXPECT_EQ(notes.noteLengthList, e.lengths) << c.name;
    }
}

// What a headless play reports as a chart that cannot be read: nothing usable before the notes.
TEST(ChartParse, SaysWhetherTheWholeChartWasRead) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The flag is the expected ChartUnreadable. It is false once a noteList is reached, even an
    // empty one or one with a bad row, and an unknown difficulty does not set it. The fifth text
    // lacks its closing braces, so it fails as a whole although its fields look good.
    const std::vector<std::pair<std::string, bool>> cases{
        {R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[0, 1, 1, 0], [1]]}})", false},
        {R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": []}})", false},
        {R"({"song": {"bpm": 100, "time": 5, "difficulty": "x"}})", true},
        {R"({"song": {"bpm": 0, "time": 5, "difficulty": "x", "noteList": []}})", true},
        {R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[0, 1, 1, 0]])", true},
        {R"({"song": {}})", true},
        {"", true},
        {"{\"song\": " + deep + "}", true},
    };
    for (const auto& [json, unreadable] : cases) {
        LogCapture log;
        ChartScene scene;
        scene.notes->parseJsonData(json);
        // Only the first 80 characters are printed, since one text holds 200000 brackets.
        EXPECT_EQ(scene.notes->ChartUnreadable(), unreadable) << json.substr(0, 80);
    }
}

TEST(ChartParse, MalformedRowsAreLeftOutAndNamed) {
    LogCapture log;
    ChartScene scene;
    GameManager& board = *scene.board;
    NoteManager& notes = *scene.notes;
    // Dropped in turn: a row of three values, a lane that is text, lanes 5 and -1, a row that is
    // no array, a lane of 2.5 and a null type. Kept are the row with a fifth value, which is
    // ignored, and the one with type 7, as the type is not held to 1 to 4 here.
    notes.parseJsonData(R"({"song": {"bpm": 100, "time": 5, "difficulty": "hard", "noteList": [
        [1000, 1, 1, 0],
        [1100, 2, 1],
        [1200, "x", 1, 0],
        [1300, 5, 1, 0],
        [1400, -1, 1, 0],
        "row",
        [1500, 2.5, 1, 0],
        [1600, 1, null, 0],
        [1700, 4, 2, 0, "more"],
        [1800, 3, 7, "1.5"]
    ]}})");
    EXPECT_EQ(notes.songTimeList, (std::vector<float>{1000, 1700, 1800}));
    EXPECT_EQ(notes.noteTimeList, (std::vector<int>{1, 4, 3}));
    EXPECT_EQ(notes.noteTypeList, (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(notes.noteLengthList, (std::vector<float>{0, 0, 1.5f}));
    EXPECT_EQ(board.NoteCount(), 3);
    EXPECT_TRUE(log.errors.empty());
    // Exactly one warning per dropped row, in file order. The number in each is the row's index in
    // the file, counting the dropped ones.
    ASSERT_EQ(log.warnings.size(), 7u);
    const char* named[] = {"noteList[1] [1100,2,1]",
                           "noteList[2]",
                           "noteList[3] [1300,5,1,0]",
                           "noteList[4]",
                           "noteList[5] \"row\"",
                           "noteList[6]",
                           "noteList[7]"};
    for (std::size_t i = 0; i < log.warnings.size(); ++i) {
        EXPECT_NE(log.warnings[i].find(named[i]), std::string::npos) << log.warnings[i];
    }
}

TEST(ChartParse, AnyLaneDrawsLaneOneToThreeOnceAtLoad) {
    std::string rows;
    // Lane 0 in a row means any lane. With 300 draws, each of the three lanes is all but certain
    // to turn up.
    for (int i = 0; i < 300; ++i)
        rows += std::string(i ? "," : "") + "[" + std::to_string(i * 100) + ", 0, 1, 0]";
    ChartScene scene;
    NoteManager& notes = *scene.notes;
    // The seed has to be set before the parse, because the lanes are drawn during it.
    notes.SeedLaneRandom(7);
    notes.parseJsonData(R"({"song": {"bpm": 100, "time": 40, "difficulty": "easy", "noteList": [)" + rows +
                        "]}}");

    ASSERT_EQ(notes.noteTimeList.size(), 300u);
    std::set<int> lanes(notes.noteTimeList.begin(), notes.noteTimeList.end());
    // Lane 4 is never drawn, and no 0 is left in the list for later steps to deal with.
    EXPECT_EQ(lanes, (std::set<int>{1, 2, 3}));

    // The same seed draws the same lanes: the choice is made here, not when spawning.
    NoteManager& again = scene.engine.CreateObject("NoteManager").AddComponent<NoteManager>();
    // A second manager with the same seed and rows must match the first lane for lane, which would
    // fail if the draws used a source not governed by the seed.
    again.SeedLaneRandom(7);
    again.parseJsonData(R"({"song": {"bpm": 100, "time": 40, "difficulty": "easy", "noteList": [)" + rows +
                        "]}}");
    EXPECT_EQ(again.noteTimeList, notes.noteTimeList);
}

}  // namespace
