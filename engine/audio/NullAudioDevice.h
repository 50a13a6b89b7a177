#pragma once
// An output without hardware, for headless runs and tests: the loop moves the timeline on
// without mixing (nobody listens), and a test can mix blocks and read the latest.

#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Mixer;

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);

    // Moves the timeline by the frames that dt covers; fractions of a frame carry over, so
    // nothing drifts.
    void Advance(double dt) override;
    // Nothing is held back: the timeline is heard as it moves.
    HeardPosition Heard() const override;
    // One callback of exactly this many frames.
    void MixFrames(int frames);
    // Interleaved stereo of the latest MixFrames.
    std::span<const float> LastOutput() const { return output; }

private:
    Mixer& mixer;
    std::vector<float> output;
    double pendingFrames = 0;  // frames owed by past deltas, within half a frame
};

}  // namespace engine
