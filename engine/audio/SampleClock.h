#pragma once
// The raw output clock: frames the mixer has handed to the device, in seconds. It moves
// in steps of one device buffer, whenever the device thread asks for more.

#include "engine/audio/AudioClock.h"

namespace engine {

class Mixer;

class SampleClock : public AudioClock {
public:
    explicit SampleClock(const Mixer& mixer);

    double Time() const override;
    bool IsRunning() const override;

private:
    const Mixer& mixer;
};

}  // namespace engine
