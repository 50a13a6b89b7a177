// GameManager's part at the start of a play: the loading report and the life text.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/EffectAudioManager.h"
#include "game/gameplay/GameManager.h"

// While the failed panel shows, every report is dropped, so a late "success" cannot open the start
// panel over it. A message other than "success" or "failed" only hides the loading panel.
void GameManager::StartCallBack(std::string_view message) {
    if (scene && GameSceneObjects::IsShowing(scene->failedPanel)) return;
    if (scene) GameSceneObjects::Show(scene->loadingPanel, false);
    if (message == "success") {
        if (scene) GameSceneObjects::Show(scene->startPanel, true);
    } else if (message == "failed") {
        if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource("error");
        if (scene) GameSceneObjects::Show(scene->failedPanel, true);
    }
}

// Reads through instance, and leaves the text as it was when instance, its scene or the text is
// null.
void GameManager::ShowLife() {
    if (!instance || !instance->scene || !instance->scene->lifeText) return;
    instance->scene->lifeText->text = std::to_string(instance->Hp());
}
