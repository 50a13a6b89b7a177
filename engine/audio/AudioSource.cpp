/*
 * Plays a component's clip through the current engine's audio service, looked up at each use, and
 * remembers the id of the source it started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

Audio* Output() {
    return Engine::Current().GetServices().audio.get();
}

}  // namespace

void AudioSource::Play() {
    Stop();
    Audio* audio = Output();
    // Stop has already run, so Play with a null clip still ends the previous sound.
    if (!audio || !clip) return;
    playing = audio->Play(clip, {.volume = volume, .loop = loop});
}

void AudioSource::Stop() {
    if (playing == 0) return;
    if (Audio* audio = Output()) audio->Stop(playing);
    playing = 0;
}

bool AudioSource::IsPlaying() const {
    Audio* audio = Output();
    return playing != 0 && audio && audio->IsPlaying(playing);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
