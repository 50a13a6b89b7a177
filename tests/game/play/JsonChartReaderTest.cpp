/*
 * Feeds chart documents in JSON to JsonChartReader and checks what comes back: the chart's notes,
 * the rows as the file had them, the warnings and whether the read was complete. A fault in the
 * document as a whole leaves the read incomplete and without notes. A fault in a single row costs
 * only that row, and the read still completes.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/JsonChartReader.h"

namespace {

using play::JsonChartReader;
using play::NoteKind;

TEST(JsonChartReader, ReadsTheShippedFormatIntoAChart) {
    // A row is time in ms, lane, type and hold length in beats, and each value may be a number or
    // a string holding one. At 120 bpm a beat lasts 500 ms, so [1500, 3, 3, "2"] becomes a hold
    // from 1500 to 2500.
    const std::string text = R"({"song": {"bpm": "120", "time": "95.5", "difficulty": "hard",
        "noteList": [["1000", "2", "1", "0"], [1500, 3, 3, "2"], [1750.5, 4, 2, 0.0], [2000, 0, 4, 1], [2100, 1, 7, 0]]}})";
    play::JsonChartReading read = JsonChartReader::Read(text);
    ASSERT_TRUE(read.complete);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.bpm, 120);
    EXPECT_EQ(read.timeSeconds, 95.5f);
    EXPECT_DOUBLE_EQ(read.chart.lengthMs, 95500);
    EXPECT_EQ(read.chart.info.difficulty, "hard");
    EXPECT_EQ(read.chart.info.bpm, 120);
    EXPECT_EQ(read.chart.hash.size(), 64u);
    EXPECT_EQ(read.chart.hash, JsonChartReader::Read(text).chart.hash);
    // The hash is taken from the text, not from the notes read out of it. One space at the end
    // changes it though the chart plays the same.
    EXPECT_NE(read.chart.hash, JsonChartReader::Read(text + " ").chart.hash);

    struct Expected {
        double timeMs;
        int lane;
        NoteKind kind;
        double endMs;
    };
    // Types 3 and 4 both become holds, 2 becomes a flick, and the unknown 7 falls back to a tap.
    // Notes other than holds end when they start.
    const Expected expected[] = {{1000, 2, NoteKind::Tap, 1000},
                                 {1500, 3, NoteKind::Hold, 2500},
                                 {1750.5, 4, NoteKind::Flick, 1750.5},
                                 {2000, 0, NoteKind::Hold, 2500},
                                 {2100, 1, NoteKind::Tap, 2100}};
    // An assertion rather than an expectation, since the loop below indexes the notes by the
    // expected count.
    ASSERT_EQ(read.chart.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const play::ChartNote& note = read.chart.notes[i];
        EXPECT_DOUBLE_EQ(note.timeMs, expected[i].timeMs) << i;
        EXPECT_EQ(note.lane, expected[i].lane) << i << ": lane 0 is left for the play to draw";
        EXPECT_EQ(note.kind, expected[i].kind) << i;
        EXPECT_DOUBLE_EQ(note.endMs, expected[i].endMs) << i;
    }
    EXPECT_EQ(read.rows[4].type, 7) << "the rows keep the file's own values";
    EXPECT_EQ(read.rows[1].holdBeats, 2.0f);
}

TEST(JsonChartReader, WhatStopsTheReadAndWhatIsLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        bool complete;
        std::size_t notes;
        const char* warning;  // a part of the first warning
    };
    // The first eight cases stop the read and the rest lose at most a row. In the 65 beat case the
    // second row, with exactly 64, is kept, which puts the limit inside the allowed range. Rows
    // out of time order lose nothing and only earn a warning.
    const Case cases[] = {
        {"not JSON", "<html>", false, 0, "not JSON"},
        {"nested too deep", "{\"song\": " + std::string(100, '[') + std::string(100, ']') + "}", false, 0,
         "nested deeper"},
        {"no song", R"({"songs": {}})", false, 0, "not a chart document"},
        {"bpm 0", R"({"song": {"bpm": 0, "time": 5, "difficulty": "x", "noteList": []}})", false, 0,
         "\"bpm\""},
        {"bpm 1001", R"({"song": {"bpm": 1001, "time": 5, "difficulty": "x", "noteList": []}})", false, 0,
         "\"bpm\""},
        {"time 0", R"({"song": {"bpm": 100, "time": 0, "difficulty": "x", "noteList": []}})", false, 0,
         "\"time\""},
        {"no difficulty", R"({"song": {"bpm": 100, "time": 5, "noteList": []}})", false, 0, "\"difficulty\""},
        {"no noteList", R"({"song": {"bpm": 100, "time": 5, "difficulty": "x"}})", false, 0, "\"noteList\""},
        {"short row", R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[1, 1, 1]]}})",
         true, 0, "noteList[0] [1,1,1] left out: a row holds four values"},
        {"lane 5", R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[1, 5, 1, 0]]}})",
         true, 0, "lane outside 0 to 4"},
        {"hold of 65 beats",
         R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[1, 1, 3, 65], [2, 1, 3, 64]]}})",
         true, 1, "hold length outside 0 to 64 beats"},
        {"unsorted",
         R"({"song": {"bpm": 100, "time": 5, "difficulty": "x", "noteList": [[9, 1, 1, 0], [2, 1, 1, 0]]}})",
         true, 2, "not in time order"},
    };
    for (const Case& c : cases) {
        play::JsonChartReading read = JsonChartReader::Read(c.text);
        EXPECT_EQ(read.complete, c.complete) << c.name;
        EXPECT_EQ(read.chart.notes.size(), c.notes) << c.name;
        // The test has to stop here when there is no warning, because front() on an empty vector
        // is undefined.
        ASSERT_FALSE(read.warnings.empty()) << c.name;
        EXPECT_NE(read.warnings.front().find(c.warning), std::string::npos)
            << c.name << ": " << read.warnings.front();
    }
}

TEST(JsonChartReader, SortsByTimeKeepingTheFileOrderOfEqualTimes) {
    play::JsonChartReading read = JsonChartReader::Read(
        R"({"song": {"bpm": 100, "time": 5, "difficulty": "easy",
            "noteList": [[3000, 1, 1, 0], [1000, 2, 1, 0], [3000, 3, 2, 0], [1000, 4, 3, 1]]}})");
    // The two notes at 1000 ms come first, in file order (lanes 2, 4), then the two at 3000 ms
    // (lanes 1, 3). An unstable sort could swap either pair.
    const int lanes[] = {2, 4, 1, 3};
    ASSERT_EQ(read.chart.notes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.chart.notes[i].lane, lanes[i]);
        // The rows are sorted along with the notes, so one index still names the same note in
        // both.
        EXPECT_EQ(read.rows[i].lane, lanes[i]);
    }
}

}  // namespace
