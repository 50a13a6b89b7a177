#include "game/gameplay/GameSceneButtonContrller.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"

using namespace EngineCalls;

namespace {

// Notes come and the keys judge: not before the start, nor paused, nor once the play is over
// (a completed play stays on through its animation, and leaving then would lose its result).
bool PlayRuns() {
    const NoteManager* notes = NoteManager::instance;
    const GameManager* board = GameManager::instance;
    return notes && notes->getIsPlay() && !(board && board->IsGameOver());
}

}  // namespace

void GameSceneButtonContrller::Start() {
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!input) return;
    backKeyListener = input->backKey.AddListener([this] { OnBackKey(); });
    pauseListener = input->applicationPause.AddListener([this](bool paused) { OnApplicationPause(paused); });
}

// Both listeners capture this, so they must be removed before the component goes, or the router
// would call into a destroyed object.
void GameSceneButtonContrller::OnDestroy() {
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!input) return;
    input->backKey.RemoveListener(backKeyListener);
    input->applicationPause.RemoveListener(pauseListener);
}

void GameSceneButtonContrller::OnBackKey() {
    // Back answers what is on top: the pause layer resumes, an offer is declined, the start
    // panel and a failed load go home. Loading, a countdown and the revive offer wait.
    if (scene && GameSceneObjects::IsShowing(scene->settingMask)) return ClickResumeButton();
    if (PlayRuns()) return ClickPauseButton();
    NoteManager* notes = NoteManager::instance;
    if (!notes || !scene) return;
    const auto showing = [](const engine::GameObject* panel) { return GameSceneObjects::IsShowing(panel); };
    if (showing(scene->gameoverMask) || showing(scene->loadingPanel) || showing(scene->revivePanel)) return;
    if (showing(scene->failedPanel)) return ClickHomeButton();
    if (showing(scene->restartPanel)) return notes->ClickReviveStart();
    if (showing(scene->addHpPanel)) return notes->ClickAddHp("no");
    if (showing(scene->startPanel)) return ClickHomeButton();
}

void GameSceneButtonContrller::ClickPauseButton() {
    if (!PlayRuns()) return;
    PlaySound("tap");
    if (scene) GameSceneObjects::Show(scene->settingMask, true);
    NoteManager::instance->PauseMusic();
}

void GameSceneButtonContrller::ClickResumeButton() {
    if (scene) GameSceneObjects::Show(scene->settingMask, false);
    engine::Engine::Current().SetTimeScale(1);
    if (NoteManager::instance) NoteManager::instance->ResumeAfterCountdown();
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
    // A phone stops the app in the background; the desktop plays on, so leaving pauses.
    if (paused) return ClickPauseButton();
    if (!PlayRuns()) return;
    NoteManager::instance->isPlay = false;
    SetAudioPaused(true);
    if (!scene) return;
    GameSceneObjects::Show(scene->loadingMask, true);
    GameSceneObjects::Show(scene->restartPanel, true);
}
