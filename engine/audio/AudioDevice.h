#pragma once
// Where the mixed output goes. A hardware device pulls from the mixer on its own thread;
// a device without hardware is moved on by the frame loop.

namespace engine {

// The position being heard at the moment it is asked for.
struct HeardPosition {
    double frame = 0;            // timeline frame reaching the listener
    double framesPerSecond = 0;  // how fast that moves on per second of wall time
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Once per frame from the loop with the frame's delta in seconds.
    virtual void Advance(double dt) = 0;
    // What is being heard now: the frames handed over less what the device still holds.
    virtual HeardPosition Heard() const = 0;
};

}  // namespace engine
