#pragma once
// A source clock the test sets by hand.

#include "engine/audio/AudioClock.h"

namespace engine::test {

class ManualAudioClock : public AudioClock {
public:
    double Time() const override { return time; }
    bool IsRunning() const override { return running; }

    double time = 0;
    bool running = true;
};

}  // namespace engine::test
