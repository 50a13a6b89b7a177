#pragma once
// A clock of the audio output: seconds on the timeline of what has been played.

namespace engine {

class AudioClock {
public:
    virtual ~AudioClock() = default;

    // Seconds.
    virtual double Time() const = 0;
    // False while the clock is held (the global audio pause).
    virtual bool IsRunning() const = 0;
};

}  // namespace engine
