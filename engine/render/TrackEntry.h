#pragma once
// One animation placed on a track of a SkeletonAnimation.

#include <string>

#include "engine/core/Signal.h"

namespace engine {

struct TrackEntry {
    std::string animation;  // its name
    bool loop = false;      // starts over at its end until replaced
    float duration = 0;     // seconds of one run
    float delay = 0;        // seconds it waits to start once the entry before it completed
    float time = 0;         // seconds played; negative while its delay runs
    int completions = 0;    // runs finished
    Signal<> complete;      // each time a run reaches its end
};

}  // namespace engine
