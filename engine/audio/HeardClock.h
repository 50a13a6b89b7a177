#pragma once
// The timeline frame being heard, from the times of the device's callbacks. A second-order
// delay-locked loop turns the jittery, sometimes bursty callback times into a smooth line
// whose slope follows the device's real rate; what the device still holds (its buffer
// times the periods it keeps, plus any delay the driver reports) is taken off. A callback
// far off the line (a stall) restarts the loop instead of dragging it. Past its last callback
// the line runs on only until every frame handed over is heard, so through a stall the clock
// holds at the last frame it can vouch for; a device starved by the stall plays each buffer
// of its refill as it comes, and the restarted line follows them, never overshooting. Not
// thread-safe: the device guards it.

#include <cstdint>

namespace engine {

class HeardClock {
public:
    static constexpr double Bandwidth = 1.0;   // Hz: how fast the loop follows a change of rate
    static constexpr double StallPeriods = 4;  // a callback this many periods late restarts the loop
    static constexpr double MaxBack = 3;       // periods the line reaches back before its last callback

    // periodFrames per callback at `rate` frames per second; heldFrames not yet heard once handed over.
    HeardClock(int periodFrames, int rate, double heldFrames);

    // A callback at wall time `now` (seconds) after which `frames` timeline frames have been
    // handed to the device. Frames that did not move hold the line (the mixer is paused);
    // frames that moved by other than one period restart the loop.
    void Callback(double now, std::int64_t frames);
    // The timeline frame heard at wall time t, never below 0; 0 before the first callback.
    double HeardFrame(double t) const;
    // Timeline frames per wall second as the loop sees the device; the nominal rate before it locks.
    double FramesPerSecond() const;
    bool IsRunning() const { return running; }

private:
    void Restart(double now, std::int64_t frames);

    double period;  // nominal seconds per callback
    double periodFrames;
    double heldFrames;
    double b;  // loop gains
    double c;
    bool running = false;
    double refill = 0;  // frames a starved device still takes early, each played as it comes
    std::int64_t lastFrames = 0;
    double t0 = 0;  // filtered time of the latest callback
    double t1 = 0;  // predicted time of the next one
    double e2 = 0;  // filtered period
    double f0 = 0;  // frames handed over at t0
};

}  // namespace engine
