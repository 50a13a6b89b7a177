#pragma once
// The simfile (.sm, and .ssc with its per-chart timing), dance-single charts only.

#include <string>
#include <string_view>
#include <vector>

#include "game/play/readers/ReadChart.h"

namespace play {

// Reads every chart of the simfile `text`, one result each in file order; `file` names it
// in errors, and a name ending ".ssc" reads it as .ssc. A fault in the song's own tags
// refuses every chart: the result is then one error.
std::vector<ChartOrError> ReadSimfile(std::string_view text, const std::string& file);

}  // namespace play
