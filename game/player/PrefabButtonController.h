#pragma once
// The buttons of the settings and energy layers. Every button calls ClickButton with its
// fixed name: "shake_off", "shake_on", "timingUp", "timingDown", "getEnergyByCoin",
// "getEnergyByVideo", "EnergyFull", "home", "restart". Sits on the layer's root object
// and finds the layer's parts below it.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class PrefabButtonController : public engine::Component {
public:
    static constexpr int EnergyPrice = 40;  // coins for one unit
    static constexpr int TimingStep = 10;   // milliseconds
    static constexpr int TimingLimit = 1000;

    void ClickButton(std::string_view clickName);

    // ---- What a layer shows, also used when it is first prepared
    // "text_timing_num": the timing offset, "{0}ms".
    static void ShowTiming(engine::GameObject& layer);
    // The vibration switch: "btn_shake_on" while on, "btn_shake_off" while off.
    static void ShowShake(engine::GameObject& layer, bool on);
    // The buy offers "panel_getEnergyBg", or the full notice "EnergyPanel/img_isFull_bg".
    static void ShowEnergyOffers(engine::GameObject& layer, bool offers);

private:
    void GetEnergyByCoin();
    void GetEnergyByVideo();
    // Energy reached full: the notice replaces the offers and the recovery timer goes.
    static void ShowFull(engine::GameObject* layer);
};
