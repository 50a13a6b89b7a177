#include "game/library/ImportedPlayChart.h"

#include <algorithm>

#include "game/play/LaneRules.h"
#include "game/play/Scoreboard.h"

std::optional<ImportedPlayChart> ImportedPlayChart::Load(const ImportedChartInfo& song) {
    std::optional<play::Chart> chart = SongFolderScan::LoadChart(song);
    if (!chart) return std::nullopt;  // logged
    // Notes travel the spawn lead down their lane: the music waits for the earliest to come
    // in at 1x, and at least the silence the chart asks for before it.
    const double firstMs = chart->notes.empty() ? 0 : chart->notes.front().timeMs;
    const double delayMs =
        std::max({0.0, chart->info.leadInMs, double{play::LaneRules::BaseSpawnLeadMs} - firstMs});
    ImportedPlayChart imported;
    imported.musicDelaySeconds = delayMs / 1000;
    imported.chartLengthMs = chart->lengthMs;
    for (play::ChartNote& note : chart->notes) {
        note.timeMs += delayMs;
        note.endMs += delayMs;
    }
    imported.play.chart = std::move(*chart);
    imported.play.diffTimes = play::Scoreboard::DifficultyMultiplier(song.tab);
    return imported;
}
