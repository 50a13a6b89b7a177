/*
 * Plays one clip at a time through the engine's audio service, holding the running sound's id,
 * where 0 means none.
 */
#include "engine/platform/AudioSource.h"

#include "engine/platform/Services.h"

namespace engine {
namespace {

Audio* Output() {
    return GetServices().audio.get();
}

}  // namespace

void AudioSource::Play() {
    // Comes before the checks, so a Play without a clip still ends the old sound.
    Stop();
    Audio* audio = Output();
    if (!audio || !clip) return;
    playing = audio->Play(clip, {.volume = volume, .loop = loop, .group = group});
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
