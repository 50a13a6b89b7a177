// GameManager's part at the start of a play: the loading report and the life text.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/GameManager.h"

void GameManager::StartCallBack(std::string_view message) {
    if (SceneFind::IsShowing("Canvas", "LoadingMask/panel_failed")) return;
    SceneFind::Show("Canvas", "LoadingMask/panel_nowloading", false);
    if (message == "success") {
        SceneFind::Show("Canvas", "LoadingMask/panel_start", true);
    } else if (message == "failed") {
        if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource("error");
        SceneFind::Show("Canvas", "LoadingMask/panel_failed", true);
    }
}

void GameManager::ShowLife() {
    if (!instance || !instance->scene || !instance->scene->lifeText) return;
    instance->scene->lifeText->text = std::to_string(instance->Hp());
}
