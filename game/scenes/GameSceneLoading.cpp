/*
 * Polls on each update, because either manager may still be missing; the flag keeps later updates
 * from reporting again.
 */
#include "game/scenes/GameSceneLoading.h"

#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"

void GameSceneLoading::Update() {
    if (reported || !NoteManager::instance || !GameManager::instance || !NoteManager::instance->IsReady())
        return;
    reported = true;
    GameManager::instance->StartCallBack("success");
}
