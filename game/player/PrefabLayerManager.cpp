/*
 * Fills a layer from the player record in Awake, choosing by layerName, which must therefore be
 * set before Awake runs. The drawing itself is left to PrefabButtonController's static methods.
 */
#include "game/player/PrefabLayerManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/contract/SceneNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/PrefabButtonController.h"

void PrefabLayerManager::Awake() {
    engine::GameObject& layer = gameObject();
    if (layerName == "Setting") {
        PrefabButtonController::ShowTiming(layer);
        const auto* buttons = layer.GetComponent<PrefabButtonController>();
        // Outside the game scene neither panel is touched, so the template's own choice stands
        // there.
        if (buttons && engine::Engine::Current().ActiveSceneName() == SceneNames::Game) {
            if (engine::GameObject* panel = buttons->parts.settingPanel.Get()) panel->SetActive(false);
            if (engine::GameObject* panel = buttons->parts.pausePanel.Get()) panel->SetActive(true);
        }
        PrefabButtonController::ShowShake(layer, PlayerLocalData::PlayerShake() != 0);
        PrefabButtonController::ShowVisualOffset(layer);
        PrefabButtonController::ShowHitErrorBar(layer, PlayerLocalData::HitErrorBar() != 0);
    } else if (layerName == "Energy") {
        // The limit of 5 must match the one PrefabButtonController tests after energy is gained.
        PrefabButtonController::ShowEnergyOffers(layer, PlayerLocalData::PlayerEnergy() < 5);
    }
}
