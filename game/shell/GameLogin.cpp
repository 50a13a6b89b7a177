/*
 * Drives the start screen from its first frame to the change into "MainScene". Start sets the
 * frame rate, reports the opening and starts analytics; after that the class only reacts to taps,
 * panel buttons and the host's message. A tap and the "accept" button end in the same
 * EnterMainScene, and the stored acceptance decides whether a tap goes there directly or shows the
 * terms first.
 */
#include "game/shell/GameLogin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/common/EngineCalls.h"
#include "game/common/SceneFind.h"
#include "game/player/PlayerLocalData.h"
#include "game/shell/StartSettings.h"
#include "game/toolkit/SDKManager.h"

using EngineCalls::SendEvent;

void GameLogin::Start() {
    engine::Engine::Current().SetTargetFrameRate(FrameRate);
    SendEvent("OpenGame");
    SendEvent("OpenGame_MP3");
    GASetting();
}

void GameLogin::GASetting() {
    engine::Analytics* analytics = engine::Engine::Current().GetServices().analytics.get();
    // Without an analytics service the key is not even checked, so no error is logged.
    if (!analytics) return;
    const std::string& key = StartSettings::AnalyticsKey();
    if (!StartSettings::IsAnalyticsKey(key)) {
        engine::LogError("analytics: the AnalyticsKey setting is not 24 hexadecimal digits; not started");
        return;
    }
    analytics->Start(key, StartSettings::AnalyticsChannel());
    analytics->SetLogEnabled(true);
    analytics->BeginPage("PlayerOnlineTime");
}

void GameLogin::OnPointerClick(const engine::PointerEvent&) {
    // Before the bootstrap a tap would leave the menus without ads for the whole run.
    if (!TavrentTools::SDKManager::IsUp()) return;
    // 0 means the terms are not accepted yet: the panel opens and the tap ends here, leaving
    // OnClickButton to carry on.
    if (PlayerLocalData::IsAccept() == 0) {
        SceneFind::Show("Canvas", "UnlockMask", true);
        return;
    }
    SendEvent("StartGame");
    SendEvent("StartGame_MP3");
    EnterMainScene();
}

void GameLogin::OnClickButton(std::string_view type) {
    if (type == "service") {
        EngineCalls::OpenUrl(StartSettings::DocumentUrl("protocol/tos.txt"));
    } else if (type == "policy") {
        EngineCalls::OpenUrl(StartSettings::DocumentUrl("protocol/privacy.txt"));
    } else if (type == "accept") {
        SendEvent("Accept");
        SendEvent("Accept_MP3");
        // Stored before the scene changes, so that the next tap on a start screen skips the panel.
        PlayerLocalData::IsAccept(1);
        SendEvent("StartGame_MP3");
        SendEvent("StartGame");
        EnterMainScene();
    } else if (type == "close") {
        SendEvent("NoAccept");
        engine::Engine::Current().Quit();
    }
}

void GameLogin::EnterMainScene() {
    EngineCalls::PlaySound("start");
    engine::Engine::Current().LoadScene("MainScene");
}

void GameLogin::OnMessage(std::string_view method, std::string_view) {
    if (method == "setIsPlayerLoadStatus") setIsPlayerLoadStatus();
}

// Both load displays are optional; the "loadingMask" under "Canvas" is hidden in either case.
void GameLogin::setIsPlayerLoadStatus() {
    SendEvent("VideoPlugin");
    isPlayerLoaded = true;
    SceneFind::Show("Canvas", "loadingMask", false);
    if (loadUI) loadUI->SetActive(false);
    if (loadFailedText) loadFailedText->SetActive(false);
    engine::Log("允许进入游戏");
}
