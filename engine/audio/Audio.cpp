/*
 * Passes playback to the mixer and keeps a clock sampled from what the device reports as heard.
 * BeginFrame advances the device, then stores the position and its rate, from which ClockTimeAgo
 * works out moments between two frames.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

Audio::Audio(Output output) {
    if (output == Output::Hardware) {
        device = SdlAudioDevice::Open(mixer);
        if (device == nullptr) LogWarning("audio: playing silently; the audio clock follows the frames");
    }
    if (device == nullptr) device = std::make_unique<NullAudioDevice>(mixer);
}

Audio::~Audio() = default;

std::shared_ptr<const AudioClip> Audio::LoadClip(const std::filesystem::path& path) {
    // The path's text is the key, so two spellings load twice. A failed clip is kept too and not
    // tried again.
    auto [it, inserted] = clips.try_emplace(path.string());
    if (inserted) it->second = std::make_shared<const AudioClip>(AudioClip::Load(path));
    return it->second;
}

AudioSourceId Audio::Play(std::shared_ptr<const AudioClip> clip, PlayOptions options) {
    return mixer.Play(std::move(clip), options);
}

AudioSourceId Audio::PlayScheduled(std::shared_ptr<const AudioClip> clip, double clockTime,
                                   PlayOptions options) {
    return mixer.PlayAt(std::move(clip), clockTime, options);
}

void Audio::Stop(AudioSourceId id) {
    mixer.Stop(id);
}

bool Audio::IsPlaying(AudioSourceId id) const {
    return mixer.IsPlaying(id);
}

void Audio::SetPaused(bool paused) {
    mixer.SetPaused(paused);
}

bool Audio::IsPaused() const {
    return mixer.IsPaused();
}

double Audio::ClockTimeAgo(double secondsAgo) const {
    // With the clock at 10, the last frame at 9.98 and rate 1, 0.01 ago gives 9.99 and 0.05 ago
    // gives 9.98.
    return std::clamp(clock - secondsAgo * clockRate, previousClock, clock);
}

void Audio::BeginFrame(double dt) {
    device->Advance(dt);
    previousClock = clock;
    if (mixer.IsPaused()) {
        clockRate = 0;
        return;
    }
    const HeardPosition heard = device->Heard();
    // The device may report an earlier position than before; the clock then waits instead of
    // running back.
    clock = std::max(clock, heard.frame / AudioSampleRate);
    clockRate = heard.framesPerSecond / AudioSampleRate;
}

double Audio::HeardSecondsNow() const {
    return device->Heard().frame / AudioSampleRate;
}

}  // namespace engine
