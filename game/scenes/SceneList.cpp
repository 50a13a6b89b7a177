/*
 * Calls Register on the five scenes in turn, so that the engine knows each builder before a scene
 * is opened by its name.
 */
#include "game/scenes/SceneList.h"

#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ResultScene.h"
#include "game/scenes/StartScene.h"

namespace SceneList {

void RegisterAll(engine::Engine& engine) {
    LoadingScene::Register(engine);
    StartScene::Register(engine);
    GameScene::Register(engine);
    MainScene::Register(engine);
    ResultScene::Register(engine);
}

}  // namespace SceneList
