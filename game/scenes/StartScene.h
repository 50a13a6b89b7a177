#pragma once
// "StartScene": the title screen. The logo over the four lanes, "Tap to start", a small
// loading indicator while the host's video player gets ready, and the terms panel
// "UnlockMask" with its four buttons. The toolkit's root object waits here, inactive,
// for its first second; the title music starts at 2 s, the title animations at 3 s.

#include "game/contract/SceneNames.h"

namespace engine {
class Engine;
}

class StartScene {
public:
    StartScene() = delete;

    static constexpr const char* Name = SceneNames::Start;
    // The looping title music.
    static constexpr const char* Music = "music/Title Theme";

    static void Register(engine::Engine& engine);
    static void Build();
};
