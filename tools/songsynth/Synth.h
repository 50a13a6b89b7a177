#pragma once
// Mixes a song's events into stereo audio: per-part level and pan, an echo on the lead.

#include <vector>

#include "tools/songsynth/Arrangement.h"

namespace songsynth {

struct StereoBuffer {
    int rate = 48000;
    std::vector<float> left, right;

    double Seconds() const { return double(left.size()) / rate; }
};

// The whole song, or only its first limitSeconds when that is positive.
StereoBuffer RenderSong(const Song& song, const std::vector<Event>& events, double limitSeconds = 0);

// Peak-normalises and gently saturates so every song sits at a similar level.
void Master(StereoBuffer& buffer);

}  // namespace songsynth
