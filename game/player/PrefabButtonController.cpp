#include "game/player/PrefabButtonController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/common/SceneFind.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ButtonNames.h"
#include "game/contract/SceneNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

using namespace EngineCalls;

namespace {

void Show(engine::GameObject& layer, const char* path, bool shown) {
    if (engine::GameObject* part = layer.Find(path)) part->SetActive(shown);
}

// Leaves the layer's scene with the audio running and time at its normal pace.
void LoadScene(const char* name) {
    SetAudioPaused(false);
    engine::Engine& engine = engine::Engine::Current();
    engine.LoadScene(name);
    engine.SetTimeScale(1);
}

}  // namespace

void PrefabButtonController::ShowTiming(engine::GameObject& layer) {
    SceneFind::SetText(&layer, "Frame/SettingPanel/text_timing_num",
                       std::to_string(PlayerLocalData::PlayerTiming()) + "ms");
}

void PrefabButtonController::ShowShake(engine::GameObject& layer, bool on) {
    Show(layer, "Frame/SettingPanel/img_shake_bg/btn_shake_off", !on);
    Show(layer, "Frame/SettingPanel/img_shake_bg/btn_shake_on", on);
}

void PrefabButtonController::ShowEnergyOffers(engine::GameObject& layer, bool offers) {
    Show(layer, "Frame/panel_getEnergyBg", offers);
    Show(layer, "Frame/EnergyPanel/img_isFull_bg", !offers);
}

void PrefabButtonController::ShowFull(engine::GameObject* layer) {
    if (layer) ShowEnergyOffers(*layer, false);
    TopBar::ShowRecoveryTimer(false);
}

void PrefabButtonController::ClickButton(std::string_view clickName) {
    PlaySound("tap");
    engine::GameObject& layer = gameObject();
    const int timing = PlayerLocalData::PlayerTiming();
    if (clickName == ButtonNames::ShakeOff || clickName == ButtonNames::ShakeOn) {
        const bool on = clickName == ButtonNames::ShakeOn;
        ShowShake(layer, on);
        PlayerLocalData::PlayerShake(on ? 1 : 0);
    } else if (clickName == ButtonNames::TimingUp) {
        if (timing >= TimingLimit) return;
        PlayerLocalData::PlayerTiming(timing + TimingStep);
        ShowTiming(layer);
    } else if (clickName == ButtonNames::TimingDown) {
        if (timing < -(TimingLimit - 1)) return;
        PlayerLocalData::PlayerTiming(timing - TimingStep);
        ShowTiming(layer);
    } else if (clickName == ButtonNames::EnergyByCoin) {
        GetEnergyByCoin();
    } else if (clickName == ButtonNames::EnergyByVideo) {
        GetEnergyByVideo();
    } else if (clickName == ButtonNames::EnergyFull) {
        GameLayerManager::CloseTop();
    } else if (clickName == ButtonNames::Home) {
        LoadScene(SceneNames::Main);
    } else if (clickName == ButtonNames::Restart) {
        LoadScene(SceneNames::Game);
    }
}

void PrefabButtonController::GetEnergyByCoin() {
    if (PlayerLocalData::PlayerCoin() < EnergyPrice) {
        ShowToast("Lack of Coins");
        return;
    }
    {
        const engine::PreferenceGroup group = PlayerLocalData::Group();
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() - EnergyPrice);
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 1);
    }
    ShowToast("Get Energy!");
    TopBar::ShowEnergy();
    TopBar::ShowCoins();
    if (PlayerLocalData::PlayerEnergy() >= 5) ShowFull(&gameObject());
}

void PrefabButtonController::GetEnergyByVideo() {
    engine::Weak<engine::GameObject> layer(gameObject());
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForEnergy, [layer] {
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 2);
        TopBar::ShowEnergy();
        ShowToast("Get Energy!");
        if (PlayerLocalData::PlayerEnergy() >= 5) ShowFull(layer.Get());
    });
}
