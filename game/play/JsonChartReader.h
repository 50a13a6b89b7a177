#pragma once
// The reader of the shipped chart format: a JSON document {"song": {"bpm", "time",
// "difficulty", "noteList": [[time ms, lane, type, hold beats], ...]}} with numbers written as
// JSON numbers or as strings holding them. Malformed rows are left out and named; a broken
// tempo or song time stops the read there. The rows are sorted by time (equal times keep
// their file order); lane 0 ("any lane") is kept for the play to draw.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Chart.h"

namespace play {

// One accepted row as the file wrote it: the scene's note lists keep these values.
struct JsonChartRow {
    float timeMs = 0;     // when the note reaches the line, ms on the track clock
    int lane = 0;         // 0 to 4
    int type = 1;         // 1 tap, 2 flick, 3 and 4 hold, others as tap
    float holdBeats = 0;  // a hold's length in beats
};

struct JsonChartReading {
    Chart chart;                        // the notes read, sorted; info.bpm and lengthMs as read
    std::vector<JsonChartRow> rows;     // the same notes as their rows, in the chart's order
    std::optional<int> bpm;             // read before anything could stop the read
    std::optional<float> timeSeconds;   // the song time, when read
    bool difficultyRead = false;        // "difficulty" was there (chart.info.difficulty holds it)
    bool complete = false;              // read through to the note list; false: unreadable
    std::vector<std::string> warnings;  // why something was left out or the read stopped
};

class JsonChartReader {
public:
    JsonChartReader() = delete;

    static constexpr int MinBpm = 1;
    static constexpr int MaxBpm = 1000;
    // A hold of 3e38 beats would never end.
    static constexpr float MaxHoldBeats = 64;

    static JsonChartReading Read(std::string_view text);
    // The chart note of a row at a tempo: type 2 a flick, 3 and 4 a hold lasting its beats,
    // anything else a tap.
    static ChartNote NoteOf(const JsonChartRow& row, float bpm);
};

}  // namespace play
