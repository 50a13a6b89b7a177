#pragma once
// The start screen's controller: starts the analytics service when the scene opens, and
// a tap on the screen leads into "MainScene", through the terms panel "UnlockMask" until
// the player has accepted the terms once. Taps count only once the toolkit is up, so the
// ad and social managers always exist in the menus.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/HostMessage.h"

namespace engine {
class GameObject;
}

class GameLogin : public engine::Component, public engine::MessageReceiver {
public:
    static constexpr int FrameRate = 60;

    bool isPlayerLoaded = false;                   // set by setIsPlayerLoadStatus; nothing reads it
    engine::GameObject* loadUI = nullptr;          // loading indicator, hidden when the player is ready
    engine::GameObject* loadFailedText = nullptr;  // load-failure text, hidden when the player is ready
    engine::GameObject* loadingMask = nullptr;     // holds both, hidden when the player is ready
    engine::GameObject* unlockMask = nullptr;      // the terms panel, shown by a tap before acceptance

    // Frame rate, "OpenGame" and "OpenGame_MP3", then GASetting.
    void Start() override;
    // The tap on the start screen.
    void OnPointerClick(const engine::PointerEvent& event) override;

    // The terms panel's buttons: "service", "policy", "accept", "close".
    void OnClickButton(std::string_view type);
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
};
