#pragma once
// The game's short sound effects, synthesised: button taps, layer pops, countdown beeps,
// the end-of-play fanfares and the result stars.

#include <string>
#include <vector>

#include "tools/songsynth/Synth.h"

namespace songsynth {

// The names the game plays them by.
const std::vector<std::string>& SoundEffectNames();

// One effect; an unknown name gives an empty buffer.
StereoBuffer RenderSoundEffect(const std::string& name);

}  // namespace songsynth
