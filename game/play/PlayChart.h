#pragma once
// A chart as a play is scored on it: its notes ("any lane" still to be drawn) and the
// scoreboard's difficulty multiplier, read from the shipped chart format the way the play
// scene reads it. A replay's check and the server's reading of an upload use it, so all of
// them score the chart alike.

#include <optional>
#include <string>
#include <string_view>

#include "game/play/Chart.h"
#include "game/play/Scoreboard.h"

namespace play {

struct PlayChart {
    Chart chart;
    int diffTimes = 1;  // Scoreboard::DiffTimes

    // The shipped chart format; none, with why in *error, when the chart cannot be played.
    static std::optional<PlayChart> FromJson(std::string_view text, std::string* error = nullptr);
    // A scoreboard set up for this chart with the life the play began with.
    void SetUp(Scoreboard& board) const;
};

}  // namespace play
