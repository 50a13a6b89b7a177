#pragma once
// Where the mixed output goes. A hardware device pulls from the mixer on its own thread;
// a device without hardware is moved on by the frame loop.

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Once per frame from the loop with the frame's delta in seconds.
    virtual void Advance(double dt) = 0;
};

}  // namespace engine
