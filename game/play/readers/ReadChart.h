#pragma once
// What a reader of an outside chart format hands back: the chart, or why not.

#include <map>
#include <optional>
#include <string>

#include "game/play/Chart.h"

namespace play {

struct ReadChart {
    Chart chart;                         // notes in lanes 1 to 4, taps and holds only
    int meter = 0;                       // the file's own difficulty number; 0 where it has none
    std::map<std::string, int> skipped;  // what was left out, by kind ("mines", "spinners", ...)
};

struct ChartOrError {
    std::optional<ReadChart> chart;  // the chart, when it could be read
    std::string error;               // otherwise why not, naming the file (and line)
};

// A refusal of the chart in `file`, at `line` when it is above 0.
ChartOrError ChartError(const std::string& file, int line, const std::string& reason);
// Sorts the notes by time (equal times keep their order) and sets the length to the last end.
void FinishChart(Chart& chart);

}  // namespace play
