/*
 * Shows and hides by switching whole objects; IsShowing asks the hierarchy, so an active object
 * under an inactive parent counts as hidden.
 */
#include "game/gameplay/GameSceneObjects.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

void GameSceneObjects::Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void GameSceneObjects::Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

bool GameSceneObjects::IsShowing(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}
