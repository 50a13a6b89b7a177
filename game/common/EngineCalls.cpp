#include "game/common/EngineCalls.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/gameplay/EffectAudioManager.h"
#include "game/player/PlayerLocalData.h"

namespace EngineCalls {

void PlaySound(std::string_view name) {
    if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource(name);
}

void SendEvent(std::string_view name, std::string_view value) {
    if (auto* analytics = engine::Engine::Current().GetServices().analytics.get()) analytics->Event(name, value);
}

std::string_view SongId() {
    const auto& id = PlayerLocalData::songID();
    return id ? std::string_view(*id) : std::string_view();
}

void SetAudioPaused(bool paused) {
    if (auto* audio = engine::Engine::Current().GetServices().audio.get()) audio->SetPaused(paused);
}

}  // namespace EngineCalls
