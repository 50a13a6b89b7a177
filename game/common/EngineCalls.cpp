/*
 * Forwards each call to a scene manager or engine service looked up at that moment, so nothing is
 * cached here and a manager or service replaced between two calls is picked up by the next one.
 */
#include "game/common/EngineCalls.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/Analytics.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/ToastManager.h"

namespace EngineCalls {

void PlaySound(std::string_view name) {
    if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource(name);
}

void ShowToast(const std::string& text) {
    if (ToastManager* toast = ToastManager::Instance()) toast->ShowToast(text);
}

void SendEvent(std::string_view name, std::string_view value) {
    if (auto* analytics = engine::GetServices().analytics.get()) analytics->Event(name, value);
}

std::chrono::system_clock::time_point Now() {
    // Services are asked for only once an engine exists; without one, or with no wallClock set,
    // the system clock answers.
    if (engine::Engine::HasCurrent())
        if (const auto& clock = engine::GetServices().wallClock) return clock();
    return std::chrono::system_clock::now();
}

void SetAudioPaused(bool paused) {
    if (auto* audio = engine::GetServices().audio.get()) audio->SetPaused(paused);
}

void OpenUrl(std::string_view url) {
    if (auto* device = engine::GetServices().device.get()) device->OpenUrl(url);
}

}  // namespace EngineCalls
