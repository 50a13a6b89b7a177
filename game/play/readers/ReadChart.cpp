/*
 * Packs a refusal as a result without a chart, and gives a read chart its note order and length.
 */
#include "game/play/readers/ReadChart.h"

#include <algorithm>

namespace play {

ChartOrError ChartError(const std::string& file, int line, const std::string& reason) {
    ChartOrError result;
    result.error = line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
    return result;
}

void FinishChart(Chart& chart) {
    std::stable_sort(chart.notes.begin(), chart.notes.end(),
                     [](const ChartNote& a, const ChartNote& b) { return a.timeMs < b.timeMs; });
    chart.lengthMs = 0;
    // Notes are sorted by start, so a long hold may end after the last note does.
    for (const ChartNote& note : chart.notes) chart.lengthMs = std::max(chart.lengthMs, note.endMs);
}

}  // namespace play
