#pragma once
// Derives the charts of a song from its events, so every note lands on a sound the player
// hears: strong onsets first, thinned to each difficulty's pace.

#include <string>
#include <vector>

#include "tools/songsynth/Arrangement.h"

namespace songsynth {

struct ChartNote {
    double timeMs = 0;  // from the start of the track
    int lane = 1;       // 1 to 4; 0 = any lane
    int type = 1;       // 1 tap, 2 flick, 3/4 hold
    double length = 0;  // hold length in beats; 0 otherwise
};

struct Chart {
    std::string difficulty;  // "easy", "normal" or "hard"
    int bpm = 120;
    double time = 0;  // length of the play in seconds
    std::vector<ChartNote> notes;
};

// The charts of a song: easy, normal and hard, or only the scripted easy chart.
std::vector<Chart> MakeCharts(const Song& song, const std::vector<Event>& events);

}  // namespace songsynth
