/*
 * Answers the host's ready message by handing the player its video, and keeps one object as the
 * receiver of such messages. OnMessage routes to ReadyCallBack, while Awake and Instance both go
 * through Register, so whichever runs first settles which object stays in _instacne.
 */
#include "game/library/YoutubeManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/HostMessages.h"
#include "game/contract/SceneNames.h"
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
    // Instance may have registered this very object before its Awake ran, so only a different
    // registered object makes this one a duplicate.
    if (!_instacne)
        Register(*this);
    else if (_instacne.Get() != this) {
        // Out of sight at once, so that messages by name find the registered one.
        gameObject().SetActive(false);
        gameObject().Destroy();
    }
}

void YoutubeManager::OnMessage(std::string_view method, std::string_view message) {
    if (method == HostMessages::VideoReady) ReadyCallBack(message);
}

void YoutubeManager::ReadyCallBack(std::string_view) {
    // The event goes out in whatever scene is active; the player commands below need the game
    // scene and a host.
    EngineCalls::SendEvent(AnalyticsEvents::VideoPlugin);
    if (gameObject().GetEngine().ActiveSceneName() != SceneNames::Game) return;
    const auto host = TavrentTools::AndroidCallScript::getInstance();
    if (!host) return;
    host->Call(HostMessages::LoadVideo, {PlayerLocalData::videoID().value_or(std::string())});
    host->Call(HostMessages::PlayVideo);
    host->Call(HostMessages::SeekToPlay, {0.0f});
}
