#pragma once
// The instruments: each renders one event as mono samples at the given rate.

#include <string>
#include <vector>

#include "tools/songsynth/Arrangement.h"

namespace songsynth {

struct VoiceSettings {
    std::string lead = "square";
    std::string bass = "saw";
    std::string pad = "strings";
    double kitTone = 1.0;
    int rate = 48000;
};

// Samples of one event, starting at its onset (release tails included).
std::vector<float> RenderVoice(const Event& event, const VoiceSettings& settings);

double MidiToHz(int pitch);

}  // namespace songsynth
