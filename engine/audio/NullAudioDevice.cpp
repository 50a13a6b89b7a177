/*
 * Turns frame deltas into whole frames for the mixer to skip, and reports the mixer's counter as
 * the position heard.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

namespace engine {

NullAudioDevice::NullAudioDevice(Mixer& mixer) : mixer(mixer) {}

void NullAudioDevice::Advance(double dt) {
    if (dt <= 0) return;
    pendingFrames += dt * AudioSampleRate;
    // Deltas of 1/144 s are 333.33 frames: three of them skip 333, 334 and 333, with 0.33, -0.33
    // and 0 carried over.
    const double frames = std::round(pendingFrames);
    pendingFrames -= frames;
    mixer.Skip(static_cast<std::int64_t>(frames));
}

HeardPosition NullAudioDevice::Heard() const {
    return {static_cast<double>(mixer.OutputFrame()), AudioSampleRate};
}

void NullAudioDevice::MixFrames(int frames) {
    output.resize(static_cast<std::size_t>(frames > 0 ? frames : 0) * AudioChannels);
    mixer.Mix(output);
}

}  // namespace engine
