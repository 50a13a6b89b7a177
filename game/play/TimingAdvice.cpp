#include "game/play/TimingAdvice.h"

#include <algorithm>
#include <cmath>

namespace play {

std::optional<int> TimingAdvice::FromTaps(const HitErrorStats& taps) {
    if (taps.count < CalibrationTaps || taps.stdDevMs > EvenSpreadMs) return std::nullopt;
    return Clamped(static_cast<int>(std::lround(taps.medianMs)));
}

std::optional<int> TimingAdvice::FromPlay(const HitErrorStats& presses) {
    if (presses.count < PlayPresses) return std::nullopt;
    // A wide spread makes the median a poor guess: move only part of the way.
    const double trust = presses.stdDevMs > EvenSpreadMs ? EvenSpreadMs / presses.stdDevMs : 1;
    const auto change = static_cast<int>(std::lround(presses.medianMs * trust));
    if (std::abs(change) < SmallestChangeMs) return std::nullopt;
    return change;
}

int TimingAdvice::Clamped(int timingMs) {
    return std::clamp(timingMs, -TimingLimitMs, TimingLimitMs);
}

}  // namespace play
