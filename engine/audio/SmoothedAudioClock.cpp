#include "engine/audio/SmoothedAudioClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

SmoothedAudioClock::SmoothedAudioClock(const AudioClock& source) : source(source), sourceTime(source.Time()) {
    time = sourceTime;
}

bool SmoothedAudioClock::IsRunning() const {
    return source.IsRunning();
}

void SmoothedAudioClock::Update(double dt) {
    dt = std::max(dt, 0.0);
    const double now = source.Time();
    const bool moved = now != sourceTime;
    sourceTime = now;
    if (!source.IsRunning()) {
        // Frozen under the pause; the extrapolation starts afresh when it lifts.
        sinceSourceMoved = 0;
        return;
    }
    if (moved) {
        sourceStarted = true;
        sinceSourceMoved = 0;
    } else {
        sinceSourceMoved += dt;
    }
    // Before the first callback, or once the source has stalled for long, there is
    // nothing to run on from: hold.
    if (!sourceStarted || sinceSourceMoved > MaxExtrapolation) return;

    const double target = sourceTime + sinceSourceMoved;
    const double predicted = time + dt;
    const double gap = target - predicted;
    if (gap > SnapGap) {
        time = target;
        return;
    }
    const double lean = 1.0 - std::exp(-dt / Lean);
    time = std::max(time, predicted + gap * lean);
}

}  // namespace engine
