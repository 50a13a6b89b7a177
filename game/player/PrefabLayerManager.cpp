#include "game/player/PrefabLayerManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/common/SceneFind.h"
#include "game/contract/SceneNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/PrefabButtonController.h"

void PrefabLayerManager::Awake() {
    engine::GameObject& layer = gameObject();
    auto show = [&layer](const char* path, bool shown) {
        if (engine::GameObject* part = layer.Find(path)) part->SetActive(shown);
    };
    if (layerName == "Setting") {
        PrefabButtonController::ShowTiming(layer);
        if (engine::Engine::Current().ActiveSceneName() == SceneNames::Game) {
            show("Frame/SettingPanel", false);
            show("Frame/PausePanel", true);
        }
        PrefabButtonController::ShowShake(layer, PlayerLocalData::PlayerShake() != 0);
    } else if (layerName == "Energy") {
        PrefabButtonController::ShowEnergyOffers(layer, PlayerLocalData::PlayerEnergy() < 5);
    }
}
