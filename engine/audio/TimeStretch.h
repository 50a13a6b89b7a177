#pragma once
// A clip played faster or slower with its pitch kept: at rate r it lasts its length / r, and
// what sounded at t in the clip sounds at t / r.

#include "engine/audio/AudioClip.h"

namespace engine {

// The clip at `rate` (0.25 to 4), pitch kept; an invalid clip gives an invalid one. Decodes a
// streamed clip whole first. Safe off the main thread on a clip nothing else decodes meanwhile.
AudioClip TimeStretched(const AudioClip& clip, double rate);

}  // namespace engine
