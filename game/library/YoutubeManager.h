#pragma once
// The game's side of the host's native video player. When the player reports ready
// ("ReadyCallBack" sent to this object) during a play, it loads the chosen song's video and
// plays it from the start. The first one created is kept across scene loads; later ones go.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/HostMessage.h"
#include "engine/core/Weak.h"

class YoutubeManager : public engine::Component, public engine::MessageReceiver {
public:
    // The registered one; else the first in the open scene, registered now. Null when none.
    static YoutubeManager* Instance();

    void Awake() override;
    void OnMessage(std::string_view method, std::string_view message) override;

    // Sends "VideoPlugin"; in "GameScene" also "loadVideo" videoID, "playVideo", "seekToPlay" 0.
    void ReadyCallBack(std::string_view message);

private:
    static void Register(YoutubeManager& manager);

    static inline engine::Weak<YoutubeManager> _instacne;
};
