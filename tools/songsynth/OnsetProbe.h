#pragma once
// A listening check in numbers: how strongly the audio rises at the chart's note times,
// against the same times moved half a sixteenth off the grid.

#include <vector>

#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/Synth.h"

namespace songsynth {

struct OnsetFigures {
    int notes = 0;             // note times inside the rendered audio
    double onBeatShare = 0;    // share of note times with a clear onset
    double offBeatShare = 0;   // the same for the shifted times
    double strongerShare = 0;  // share of notes rising at least twice as much as half a step later
    double medianOnBeat = 0;   // median onset strength at the note times
    double medianOffBeat = 0;  // and at the shifted times
};

// stepSeconds: a sixteenth of the song; the shift is half of it.
OnsetFigures ProbeOnsets(const StereoBuffer& audio, const Chart& chart, double stepSeconds);

}  // namespace songsynth
