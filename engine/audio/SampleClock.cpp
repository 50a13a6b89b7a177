/*
 * Turns the mixer's count of output frames into seconds, and counts as running whenever the mixer
 * is not paused.
 */
#include "engine/audio/SampleClock.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

namespace engine {

SampleClock::SampleClock(const Mixer& mixer) : mixer(mixer) {}

double SampleClock::Time() const {
    return static_cast<double>(mixer.OutputFrame()) / AudioSampleRate;
}

bool SampleClock::IsRunning() const {
    return !mixer.IsPaused();
}

}  // namespace engine
