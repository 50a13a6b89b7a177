/*
 * Looks up the service or manager anew at each call and forwards to it, so no pointer is kept that
 * a scene change could leave stale. Now also works without a current engine.
 */
#include "game/common/EngineCalls.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/gameplay/EffectAudioManager.h"
#include "game/library/ToastManager.h"
#include "game/player/PlayerLocalData.h"

namespace EngineCalls {

void PlaySound(std::string_view name) {
    if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource(name);
}

void ShowToast(const std::string& text) {
    if (ToastManager* toast = ToastManager::Instance()) toast->ShowToast(text);
}

void SendEvent(std::string_view name, std::string_view value) {
    if (auto* analytics = engine::Engine::Current().GetServices().analytics.get())
        analytics->Event(name, value);
}

std::string_view SongId() {
    // The returned view does not own its characters, so copy it if it must outlast a change of
    // song.
    const auto& id = PlayerLocalData::songID();
    return id ? std::string_view(*id) : std::string_view();
}

std::chrono::system_clock::time_point Now() {
    // HasCurrent comes first because Current needs an engine. With no engine, or no clock set on
    // it, the system time is used.
    if (engine::Engine::HasCurrent())
        if (const auto& clock = engine::Engine::Current().GetServices().wallClock) return clock();
    return std::chrono::system_clock::now();
}

void SetAudioPaused(bool paused) {
    if (auto* audio = engine::Engine::Current().GetServices().audio.get()) audio->SetPaused(paused);
}

void OpenUrl(std::string_view url) {
    if (auto* device = engine::Engine::Current().GetServices().device.get()) device->OpenUrl(url);
}

}  // namespace EngineCalls
