/*
 * Runs the start screen until the main scene loads. Start reports the opening and hooks the back
 * key; after that a tap or a panel button shows the terms, stores the acceptance or moves on. The
 * acceptance kept in PlayerLocalData decides which way a tap goes. Both ways in meet in
 * EnterMainScene, and both ways out meet in AskToQuit.
 */
#include "game/shell/GameLogin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/Analytics.h"
#include "game/common/ConfirmDialog.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ButtonNames.h"
#include "game/contract/HostMessages.h"
#include "game/contract/SceneNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/shell/StartSettings.h"
#include "game/toolkit/SDKManager.h"

using EngineCalls::SendEvent;

void GameLogin::Start() {
    engine::Engine::Current().SetTargetFrameRate(FrameRate);
    SendEvent(AnalyticsEvents::OpenGame);
    SendEvent(AnalyticsEvents::OpenGameMp3);
    GASetting();
    // The id is kept because OnDestroy needs it to remove this listener; the lambda holds this and
    // must not outlive the component.
    if (engine::InputRouter* input = engine::InputRouter::Current())
        backKeyListener = input->backKey.AddListener([this] { OnBackKey(); });
}

void GameLogin::OnDestroy() {
    if (engine::InputRouter* input = engine::InputRouter::Current())
        input->backKey.RemoveListener(backKeyListener);
}

void GameLogin::OnBackKey() {
    // The order follows what lies on top. With the question open over the terms panel, the first
    // press answers no, the second hides the panel and the third asks whether to leave.
    if (ConfirmDialog* dialog = confirm.Get(); dialog && dialog->IsOpen()) {
        dialog->ClickNo();
    } else if (unlockMask && unlockMask->ActiveSelf()) {
        unlockMask->SetActive(false);
    } else {
        AskToQuit(nullptr);
    }
}

void GameLogin::AskToQuit(void (*beforeQuitting)()) {
    // The function pointer is captured by value, since the answer may come after AskToQuit has
    // returned.
    const auto quit = [beforeQuitting] {
        if (beforeQuitting) beforeQuitting();
        engine::Engine::Current().Quit();
    };
    // Without a dialog there is nobody to ask, so the action and the quit run at once.
    if (ConfirmDialog* dialog = confirm.Get())
        dialog->Ask(QuitQuestion, quit);
    else
        quit();
}

void GameLogin::GASetting() {
    engine::Analytics* analytics = engine::GetServices().analytics.get();
    if (!analytics) return;
    const std::string& key = StartSettings::AnalyticsKey();
    // Checked before Start, so a key of 23 digits leaves the service unstarted and begins no page.
    if (!StartSettings::IsAnalyticsKey(key)) {
        engine::LogError("analytics: the AnalyticsKey setting is not 24 hexadecimal digits; not started");
        return;
    }
    analytics->Start(key, StartSettings::AnalyticsChannel());
    analytics->SetLogEnabled(true);
    analytics->BeginPage(AnalyticsEvents::OnlineTimePage);
}

void GameLogin::OnPointerClick(const engine::PointerEvent&) {
    // Before the bootstrap a tap would leave the menus without ads for the whole run.
    if (!TavrentTools::SDKManager::IsUp()) return;
    // IsAccept without an argument reads the stored answer. While it is 0 the tap ends here, with
    // no start events and no scene load.
    if (PlayerLocalData::IsAccept() == 0) {
        if (unlockMask) unlockMask->SetActive(true);
        return;
    }
    SendEvent(AnalyticsEvents::StartGame);
    SendEvent(AnalyticsEvents::StartGameMp3);
    EnterMainScene();
}

void GameLogin::OnClickButton(std::string_view type) {
    if (type == ButtonNames::TermsOfService) {
        EngineCalls::OpenUrl(StartSettings::DocumentUrl("protocol/tos.txt"));
    } else if (type == ButtonNames::PrivacyPolicy) {
        EngineCalls::OpenUrl(StartSettings::DocumentUrl("protocol/privacy.txt"));
    } else if (type == ButtonNames::AcceptTerms) {
        SendEvent(AnalyticsEvents::Accept);
        SendEvent(AnalyticsEvents::AcceptMp3);
        // With 1 stored, a tap on a later visit passes the test in OnPointerClick and skips the
        // panel.
        PlayerLocalData::IsAccept(1);
        SendEvent(AnalyticsEvents::StartGameMp3);
        SendEvent(AnalyticsEvents::StartGame);
        EnterMainScene();
    } else if (type == ButtonNames::CloseTerms) {
        // The lambda captures nothing, so it converts to the plain function pointer AskToQuit
        // takes. NoAccept is sent only when the quit goes ahead.
        AskToQuit([] { SendEvent(AnalyticsEvents::NoAccept); });
    }
}

void GameLogin::EnterMainScene() {
    EngineCalls::PlaySound("start");
    engine::Engine::Current().LoadScene(SceneNames::Main);
}

void GameLogin::OnMessage(std::string_view method, std::string_view) {
    if (method == HostMessages::PlayerLoadStatus) setIsPlayerLoadStatus();
}

void GameLogin::setIsPlayerLoadStatus() {
    SendEvent(AnalyticsEvents::VideoPlugin);
    isPlayerLoaded = true;
    if (loadingMask) loadingMask->SetActive(false);
    if (loadUI) loadUI->SetActive(false);
    if (loadFailedText) loadFailedText->SetActive(false);
    engine::Log("允许进入游戏");
}
