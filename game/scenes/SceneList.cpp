#include "game/scenes/SceneList.h"

#include "game/scenes/GameScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ResultScene.h"

namespace SceneList {

void RegisterAll(engine::Engine& engine) {
    GameScene::Register(engine);
    MainScene::Register(engine);
    ResultScene::Register(engine);
}

}  // namespace SceneList
