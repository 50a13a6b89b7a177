#pragma once
// The start screen's controller: starts the analytics service when the scene opens, and
// a tap on the screen leads into "MainScene", through the terms panel "UnlockMask" until
// the player has accepted the terms once. Taps count only once the toolkit is up, so the
// ad and social managers always exist in the menus. The back key closes the question or
// the terms panel on top, else asks whether to leave, as the terms panel's close does.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/HostMessage.h"
#include "engine/core/Weak.h"

class ConfirmDialog;

namespace engine {
class GameObject;
}

class GameLogin : public engine::Component, public engine::MessageReceiver {
public:
    static constexpr int FrameRate = 60;
    static constexpr const char* QuitQuestion = "Leave the game?";

    bool isPlayerLoaded = false;                   // set by setIsPlayerLoadStatus; nothing reads it
    engine::GameObject* loadUI = nullptr;          // loading indicator, hidden when the player is ready
    engine::GameObject* loadFailedText = nullptr;  // load-failure text, hidden when the player is ready
    engine::GameObject* loadingMask = nullptr;     // holds both, hidden when the player is ready
    engine::GameObject* unlockMask = nullptr;      // the terms panel, shown by a tap before acceptance
    engine::Weak<ConfirmDialog> confirm;           // asks before quitting

    // Frame rate, "OpenGame" and "OpenGame_MP3", then GASetting.
    void Start() override;
    void OnDestroy() override;
    // The tap on the start screen.
    void OnPointerClick(const engine::PointerEvent& event) override;

    // The terms panel's buttons: "service", "policy", "accept", "close" (which asks first).
    void OnClickButton(std::string_view type);
    void OnBackKey();
    // The host's video player is ready: called by the platform's video bridge.
    void setIsPlayerLoadStatus();
    // The host's video player reports ready with "setIsPlayerLoadStatus".
    void OnMessage(std::string_view method, std::string_view message) override;
    // Starts the analytics service with the key and channel of the settings and begins
    // the page "PlayerOnlineTime"; a key that is not 24 hexadecimal digits starts nothing.
    void GASetting();

private:
    // Into the menus, with the "start" sound.
    static void EnterMainScene();
    // Quits once the player says yes, after the optional action.
    void AskToQuit(void (*beforeQuitting)());

    int backKeyListener = 0;
};
