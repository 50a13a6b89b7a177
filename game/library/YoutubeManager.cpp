/*
 * Connects the native video player's ready message to the playback calls. The message arrives by
 * name in OnMessage and goes to ReadyCallBack, which drives the player through AndroidCallScript.
 * One manager is registered, either by its own Awake or earlier by Instance.
 */
#include "game/library/YoutubeManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/common/EngineCalls.h"
#include "game/player/PlayerLocalData.h"
#include "game/toolkit/AndroidCallScript.h"

YoutubeManager* YoutubeManager::Instance() {
    if (YoutubeManager* registered = _instacne.Get()) return registered;
    YoutubeManager* found = engine::FindObjectOfType<YoutubeManager>();
    if (found) Register(*found);
    return found;
}

void YoutubeManager::Register(YoutubeManager& manager) {
    _instacne = &manager;
    engine::DontDestroyOnLoad(manager.gameObject());
}

void YoutubeManager::Awake() {
    // Instance may have registered this very object before its Awake runs, so only a different one
    // is destroyed.
    if (!_instacne)
        Register(*this);
    else if (_instacne.Get() != this) {
        // Out of sight at once, so that messages by name find the registered one.
        gameObject().SetActive(false);
        gameObject().Destroy();
    }
}

void YoutubeManager::OnMessage(std::string_view method, std::string_view message) {
    if (method == "ReadyCallBack") ReadyCallBack(message);
}

void YoutubeManager::ReadyCallBack(std::string_view) {
    EngineCalls::SendEvent("VideoPlugin");
    // The event above is sent in whatever scene is active; the player is driven only during a
    // play.
    if (gameObject().GetEngine().ActiveSceneName() != "GameScene") return;
    const auto host = TavrentTools::AndroidCallScript::getInstance();
    if (!host) return;
    host->Call("loadVideo", {PlayerLocalData::videoID().value_or(std::string())});
    host->Call("playVideo");
    host->Call("seekToPlay", {0.0f});
}
