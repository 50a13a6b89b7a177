/*
 * Plays short sounds by name through one main source, adding extra sources while that one is busy.
 * A single registered instance survives scene loads, claimed by Awake or by the first Instance
 * call, whichever comes first. Extras are stopped and forgotten by a timer.
 */
#include "game/common/EffectAudioManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ResourcePrefixes.h"

EffectAudioManager* EffectAudioManager::_instacne = nullptr;

namespace {

constexpr double ExtraLinger = 0.1;  // an extra player goes this long after its clip ends
// The player lives across scene loads, and so do its sounds ("tap" as a button loads one).
constexpr engine::PlayOptions KeptAcrossScenes{.keepAcrossScenes = true};

engine::Audio* GameAudio() {
    return engine::GetServices().audio.get();
}

}  // namespace

EffectAudioManager* EffectAudioManager::Instance() {
    if (!_instacne) {
        if (auto* found = engine::FindObjectOfType<EffectAudioManager>()) found->Register();
    }
    return _instacne;
}

void EffectAudioManager::Register() {
    _instacne = this;
    engine::DontDestroyOnLoad(gameObject());
}

void EffectAudioManager::Awake() {
    if (!_instacne) return Register();
    // A later copy, such as one from a reloaded scene, removes its whole object.
    if (_instacne != this) gameObject().Destroy();
}

void EffectAudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registered instance.
    if (_instacne == this) _instacne = nullptr;
}

void EffectAudioManager::PlayAudioSource(std::string_view name) {
    engine::Audio* audio = GameAudio();
    if (!audio) return;
    if (mainSource == 0 || !audio->IsPlaying(mainSource)) {
        // Repeating the last name reuses its clip. A clip that failed to load is null, so it is
        // requested again next time.
        if (!mainClip || mainClipName != name) {
            mainClip = ResourceFiles::Sound(ResourcePrefixes::Audio + std::string(name));
            mainClipName = name;
            loads += 1;
        }
        mainSource = mainClip ? audio->Play(mainClip, KeptAcrossScenes) : 0;
        return;
    }
    auto clip = ResourceFiles::Sound(ResourcePrefixes::Audio + std::string(name));
    loads += 1;
    if (!clip) return;
    // The timer finds its entry by this id, as positions in extras shift when others are erased.
    int id = ++nextExtra;
    extras.push_back({audio->Play(clip, KeptAcrossScenes), id});
    // A 0.5 s clip is stopped and dropped after 0.6 s.
    After(clip->Length() + ExtraLinger, [this, id] {
        auto it = std::find_if(extras.begin(), extras.end(), [id](const Extra& e) { return e.id == id; });
        if (it == extras.end()) return;
        // Fetched again, since the audio service may be gone by the time the timer runs.
        if (engine::Audio* output = GameAudio()) output->Stop(it->source);
        extras.erase(it);
    });
}
