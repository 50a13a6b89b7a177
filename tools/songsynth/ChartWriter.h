#pragma once
// Writes a chart as the game reads it: one JSON object "song", one note row per line.

#include <string>

#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/SongSource.h"

namespace songsynth {

std::string ChartJson(const Song& song, const Chart& chart);

// A number as short text: whole values without a decimal point.
std::string NumberText(double value);

}  // namespace songsynth
