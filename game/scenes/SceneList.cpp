#include "game/scenes/SceneList.h"

#include "game/scenes/GameScene.h"
#include "game/scenes/MainScene.h"

namespace SceneList {

void RegisterAll(engine::Engine& engine) {
    GameScene::Register(engine);
    MainScene::Register(engine);
}

}  // namespace SceneList
