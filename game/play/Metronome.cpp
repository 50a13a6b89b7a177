/*
 * Works in fractional beats counted from firstBeat, with no beat before 0.
 */
#include "game/play/Metronome.h"

#include <algorithm>
#include <cmath>

namespace play {

long Metronome::NextBeat(double time) const {
    if (time <= firstBeat) return 0;
    return static_cast<long>(std::ceil((time - firstBeat) / BeatSeconds));
}

std::optional<float> Metronome::ErrorMs(double tap) const {
    const double beats = (tap - firstBeat) / BeatSeconds;
    if (beats < -0.5) return std::nullopt;
    // At exactly -0.5 beats round gives -1; the clamp keeps beat 0, an error of -250 ms.
    const double nearest = std::max(0.0, std::round(beats));
    return static_cast<float>((tap - Beat(static_cast<long>(nearest))) * 1000);
}

}  // namespace play
