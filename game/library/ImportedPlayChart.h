#pragma once
// A chart from outside as its play is scored on it: its notes moved later by the silence the
// music waits before it starts (so the first ones still come in down their lanes at 1x), and the
// multiplier of the tab the song is filed under. The play scene and --replay read it alike, so a
// replay of such a play plays back to the same figures.

#include <optional>

#include "game/library/SongFolderScan.h"
#include "game/play/PlayChart.h"

struct ImportedPlayChart {
    play::PlayChart play;         // notes on the play's clock
    double musicDelaySeconds = 0;  // the music starts this long after the play's clock
    double chartLengthMs = 0;      // the chart's own length, before the delay

    // None (logged) when the chart file cannot be read.
    static std::optional<ImportedPlayChart> Load(const ImportedChartInfo& song);
};
