#include "engine/audio/HeardClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

HeardClock::HeardClock(int periodFrames, int rate, double heldFrames)
    : period(static_cast<double>(periodFrames) / rate), periodFrames(periodFrames), heldFrames(heldFrames) {
    const double omega = 2 * std::numbers::pi * Bandwidth * period;
    b = std::numbers::sqrt2 * omega;
    c = omega * omega;
}

void HeardClock::Restart(double now, std::int64_t frames) {
    running = true;
    e2 = period;
    t0 = now;
    t1 = now + e2;
    f0 = static_cast<double>(frames);
    lastFrames = frames;
}

void HeardClock::Callback(double now, std::int64_t frames) {
    const bool stepped = running && frames - lastFrames == static_cast<std::int64_t>(periodFrames);
    if (!stepped) {
        if (frames == lastFrames && running) {
            // Nothing handed over (paused): the line holds where it is.
            f0 = HeardFrame(now) + heldFrames;
            running = false;
            return;
        }
        if (frames != lastFrames) Restart(now, frames);
        return;
    }
    const double e = now - t1;
    if (refill > 0 && e < -period / 2) {
        // The starved device's refill: it took this buffer at once and plays it next.
        refill -= periodFrames;
        return Restart(now, frames);
    }
    refill = 0;
    if (e > StallPeriods * period) {
        // Late past what the device held: it ran dry and plays this buffer now, then takes
        // the rest of its refill early.
        Restart(now, frames);
        refill = heldFrames - periodFrames;
        return;
    }
    if (e < -StallPeriods * period) return Restart(now, frames);
    t0 = t1;
    t1 += b * e + e2;
    e2 += c * e;
    f0 += periodFrames;
    lastFrames = frames;
}

double HeardClock::HeardFrame(double t) const {
    double handed = f0;
    if (running) {
        const double part = (t - t0) / (t1 - t0);
        // Before t0 the line reaches back along itself, so an early callback makes no step;
        // past t1 it stops once all that was handed over is heard.
        handed += periodFrames * std::clamp(part, -MaxBack, heldFrames / periodFrames);
    }
    return std::max(0.0, handed - heldFrames);
}

double HeardClock::FramesPerSecond() const {
    return running ? periodFrames / (t1 - t0) : periodFrames / period;
}

}  // namespace engine
