#include "game/gameplay/GameSceneButtonContrller.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/EffectAudioManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

constexpr const char* TutorialChart = "Novice Practice-easy";

void PlaySound(const char* name) {
    if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource(name);
}

void SetAudioPaused(bool paused) {
    if (auto* audio = engine::Engine::Current().GetServices().audio.get()) audio->SetPaused(paused);
}

void SendEvent(const char* name) {
    const auto& song = PlayerLocalData::songID();
    if (auto* analytics = engine::Engine::Current().GetServices().analytics.get())
        analytics->Event(name, song.value_or(""));
}

}  // namespace

void GameSceneButtonContrller::Start() {
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!input) return;
    backKeyListener = input->backKey.AddListener([this] { OnBackKey(); });
    pauseListener = input->applicationPause.AddListener([this](bool paused) { OnApplicationPause(paused); });
}

void GameSceneButtonContrller::OnDestroy() {
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!input) return;
    input->backKey.RemoveListener(backKeyListener);
    input->applicationPause.RemoveListener(pauseListener);
}

void GameSceneButtonContrller::OnBackKey() {
    if (SceneFind::IsShowing("ScaleUI", "SettingMask")) return;
    if (NoteManager::instance && NoteManager::instance->getIsPlay()) ClickPauseButton();
}

void GameSceneButtonContrller::ClickPauseButton() {
    PlaySound("tap");
    SceneFind::Show("ScaleUI", "SettingMask", true);
    if (NoteManager::instance) NoteManager::instance->PauseMusic();
}

void GameSceneButtonContrller::ClickResumeButton() {
    SceneFind::Show("ScaleUI", "SettingMask", false);
    engine::Engine::Current().SetTimeScale(1);
    if (NoteManager::instance) NoteManager::instance->ResumeMusic();
    PlaySound("popOut");
}

void GameSceneButtonContrller::ClickHomeButton() {
    const auto& chart = PlayerLocalData::chartFileName();
    if (SceneFind::IsShowing("Canvas", "LoadingMask/panel_failed") && chart.value_or("") != TutorialChart) {
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 1);
    }
    SetAudioPaused(false);
    PlaySound("tap");
    engine::Engine::Current().SetTimeScale(1);
    engine::Engine::Current().LoadScene("MainScene");
}

void GameSceneButtonContrller::ClickRestartButton() {
    if (NoteManager::instance) NoteManager::instance->ResumeMusic();
    PlaySound("tap");
    SendEvent("ClickPlay");
    SendEvent("FailLevel");
    engine::Engine::Current().SetTimeScale(1);
    engine::Engine::Current().LoadScene("GameScene");
}

void GameSceneButtonContrller::ClickRetryButton() {
    SceneFind::Show("Canvas", "LoadingMask/panel_nowloading", true);
    SceneFind::Show("Canvas", "LoadingMask/panel_failed", false);
}

void GameSceneButtonContrller::OnApplicationPause(bool paused) {
    if (paused || !NoteManager::instance || !NoteManager::instance->getIsPlay()) return;
    NoteManager::instance->isPlay = false;
    SetAudioPaused(true);
    SceneFind::Show("Canvas", "LoadingMask", true);
    SceneFind::Show("Canvas", "LoadingMask/panel_restart", true);
}
