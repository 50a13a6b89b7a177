#include "game/scenes/SceneList.h"

#include "game/scenes/GameScene.h"

namespace SceneList {

void RegisterAll(engine::Engine& engine) {
    GameScene::Register(engine);
}

}  // namespace SceneList
