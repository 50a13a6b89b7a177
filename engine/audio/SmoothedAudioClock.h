#pragma once
// Turns a clock that moves in steps (one per device callback, sometimes in bursts) into one
// that rises steadily frame by frame: it runs on with the frame delta, leans towards the
// source, never goes backwards, and snaps forward when it falls far behind. Its time changes
// only in Update, so everything in one frame reads one value.

#include "engine/audio/AudioClock.h"

namespace engine {

class SmoothedAudioClock : public AudioClock {
public:
    static constexpr double SnapGap = 0.1;            // seconds behind the source that make it jump
    static constexpr double MaxExtrapolation = 0.25;  // seconds it runs on without the source moving
    static constexpr double Lean = 0.2;               // time constant, seconds, of leaning towards the source

    explicit SmoothedAudioClock(const AudioClock& source);

    // Once per frame with the frame's delta in seconds.
    void Update(double dt);

    double Time() const override { return time; }
    bool IsRunning() const override;

private:
    const AudioClock& source;
    double time = 0;              // the frame's value
    double sourceTime = 0;        // the source as last seen
    double sinceSourceMoved = 0;  // seconds of frames since the source last changed
    bool sourceStarted = false;   // the source has moved at least once
};

}  // namespace engine
