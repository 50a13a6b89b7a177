#pragma once
// The osu! beatmap (.osu) in its mania mode with four keys: one file, one chart.

#include <string>
#include <string_view>

#include "game/play/readers/ReadChart.h"

namespace play {

// Reads the beatmap `text`; `file` names it in errors. Files of another mode or key count,
// and files past the limits of ReaderLimits.h, are refused with the reason.
ChartOrError ReadOsuChart(std::string_view text, const std::string& file);

}  // namespace play
