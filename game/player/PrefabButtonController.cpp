/*
 * Turns a button's name into a change of the player record and then into what the layer and the
 * top bar show. ClickButton is the entry point: it picks the branch by name, and the static Show
 * methods redraw the part concerned, so a layer being prepared can use them without a click. The
 * layer's parts are reached through the component on the layer object, and a part that is absent
 * is skipped. Energy bought with coins or earned by video ends in ShowFull once it reaches 5.
 */
#include "game/player/PrefabButtonController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ButtonNames.h"
#include "game/contract/SceneNames.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/toolkit/RewardedVideo.h"

using namespace EngineCalls;

namespace {

void Show(const engine::ObjectHandle& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

// The pointer leads into the component itself, so use it at once and don't keep it; null means the
// layer has no such component.
const PrefabButtonController::Parts* PartsOf(engine::GameObject& layer) {
    const auto* buttons = layer.GetComponent<PrefabButtonController>();
    return buttons ? &buttons->parts : nullptr;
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
    const Parts* parts = PartsOf(layer);
    if (engine::Text* timing = parts ? parts->timing.Get() : nullptr)
        timing->text = std::to_string(PlayerLocalData::PlayerTiming()) + "ms";
}

void PrefabButtonController::ShowShake(engine::GameObject& layer, bool on) {
    if (const Parts* parts = PartsOf(layer)) {
        Show(parts->shakeOff, !on);
        Show(parts->shakeOn, on);
    }
}

void PrefabButtonController::ShowVisualOffset(engine::GameObject& layer) {
    const Parts* parts = PartsOf(layer);
    if (engine::Text* offset = parts ? parts->visualOffset.Get() : nullptr)
        offset->text = std::to_string(PlayerLocalData::VisualOffset()) + "ms";
}

void PrefabButtonController::ShowHitErrorBar(engine::GameObject& layer, bool on) {
    if (const Parts* parts = PartsOf(layer)) {
        Show(parts->hitErrorBarOff, !on);
        Show(parts->hitErrorBarOn, on);
    }
}

void PrefabButtonController::ShowEnergyOffers(engine::GameObject& layer, bool offers) {
    if (const Parts* parts = PartsOf(layer)) {
        Show(parts->offers, offers);
        Show(parts->full, !offers);
    }
}

// A null layer is allowed, because the layer may be gone when a video's reward arrives; the
// recovery timer in the top bar is hidden either way.
void PrefabButtonController::ShowFull(engine::GameObject* layer) {
    if (layer) ShowEnergyOffers(*layer, false);
    TopBar::ShowRecoveryTimer(false);
}

// The tap sounds before the name is looked at, so a click refused at a limit is heard too. A name
// that matches no branch changes nothing.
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
        // Written for values in steps of 10: -990 passes and becomes -1000, while -1000 is below
        // -999 and stops here. The upward test likewise lets 990 become 1000 and stops at 1000.
        if (timing < -(TimingLimit - 1)) return;
        PlayerLocalData::PlayerTiming(timing - TimingStep);
        ShowTiming(layer);
    } else if (clickName == ButtonNames::VisualUp || clickName == ButtonNames::VisualDown) {
        const int step = clickName == ButtonNames::VisualUp ? VisualStep : -VisualStep;
        const int visual = PlayerLocalData::VisualOffset() + step;
        // The new value is tested rather than the old one, so one check serves both directions:
        // 290 may go to 300, but 300 would give 310 and is left unsaved.
        if (visual > VisualLimit || visual < -VisualLimit) return;
        PlayerLocalData::VisualOffset(visual);
        ShowVisualOffset(layer);
    } else if (clickName == ButtonNames::HitErrorBarOn || clickName == ButtonNames::HitErrorBarOff) {
        const bool on = clickName == ButtonNames::HitErrorBarOn;
        ShowHitErrorBar(layer, on);
        PlayerLocalData::HitErrorBar(on ? 1 : 0);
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
        // The coins taken and the energy given must be saved as one, or a partial save could
        // charge the player for nothing. The inner braces end the group before the toast and the
        // top bar are updated.
        const engine::PreferenceGroup group = PlayerLocalData::Group();
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() - EnergyPrice);
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 1);
    }
    ShowToast("Get Energy!");
    TopBar::ShowEnergy();
    TopBar::ShowCoins();
    // The energy is read again after the purchase: from 4 it is now 5, and the offers give way to
    // the full notice.
    if (PlayerLocalData::PlayerEnergy() >= 5) ShowFull(&gameObject());
}

void PrefabButtonController::GetEnergyByVideo() {
    // The callback may run after the layer has been destroyed, so it holds a weak reference and
    // doesn't use this object; the energy is credited even when the layer is gone.
    engine::Weak<engine::GameObject> layer(gameObject());
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForEnergy, [layer] {
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 2);
        TopBar::ShowEnergy();
        ShowToast("Get Energy!");
        // The reward is 2, so 4 becomes 6 and passes 5 without meeting it; an equality test would
        // miss that.
        if (PlayerLocalData::PlayerEnergy() >= 5) ShowFull(layer.Get());
    });
}
