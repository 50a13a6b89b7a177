#pragma once
// "LoadingScene": the opening scene of a normal launch. The studio's card on a dark
// screen for five seconds, then the start scene.

#include "game/contract/SceneNames.h"

namespace engine {
class Engine;
}

class LoadingScene {
public:
    LoadingScene() = delete;

    static constexpr const char* Name = SceneNames::Loading;

    static void Register(engine::Engine& engine);
    static void Build();
};
