#include "game/gameplay/GameSceneButtonContrller.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"

using namespace EngineCalls;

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
    if (scene && GameSceneObjects::IsShowing(scene->settingMask)) return;
    if (NoteManager::instance && NoteManager::instance->getIsPlay()) ClickPauseButton();
}

void GameSceneButtonContrller::ClickPauseButton() {
    PlaySound("tap");
    if (scene) GameSceneObjects::Show(scene->settingMask, true);
    if (NoteManager::instance) NoteManager::instance->PauseMusic();
}

void GameSceneButtonContrller::ClickResumeButton() {
    if (scene) GameSceneObjects::Show(scene->settingMask, false);
    engine::Engine::Current().SetTimeScale(1);
    if (NoteManager::instance) NoteManager::instance->ResumeMusic();
    PlaySound("popOut");
}

void GameSceneButtonContrller::ClickHomeButton() {
    const auto& chart = PlayerLocalData::chartFileName();
    if (scene && GameSceneObjects::IsShowing(scene->failedPanel) && chart.value_or("") != TutorialChart) {
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 1);
    }
    SetAudioPaused(false);
    PlaySound("tap");
    engine::Engine::Current().SetTimeScale(1);
    engine::Engine::Current().LoadScene(SceneNames::Main);
}

void GameSceneButtonContrller::ClickRestartButton() {
    if (NoteManager::instance) NoteManager::instance->ResumeMusic();
    PlaySound("tap");
    SendEvent(AnalyticsEvents::ClickPlay, PlayerLocalData::SongId());
    SendEvent(AnalyticsEvents::FailLevel, PlayerLocalData::SongId());
    engine::Engine::Current().SetTimeScale(1);
    engine::Engine::Current().LoadScene(SceneNames::Game);
}

void GameSceneButtonContrller::ClickRetryButton() {
    if (!scene) return;
    GameSceneObjects::Show(scene->loadingPanel, true);
    GameSceneObjects::Show(scene->failedPanel, false);
}

void GameSceneButtonContrller::OnApplicationPause(bool paused) {
    if (paused || !NoteManager::instance || !NoteManager::instance->getIsPlay()) return;
    NoteManager::instance->isPlay = false;
    SetAudioPaused(true);
    if (!scene) return;
    GameSceneObjects::Show(scene->loadingMask, true);
    GameSceneObjects::Show(scene->restartPanel, true);
}
