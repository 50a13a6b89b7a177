#pragma once
// The buttons of the settings and energy layers. Every button calls ClickButton with its
// fixed name: "shake_off", "shake_on", "timingUp", "timingDown", "visualUp", "visualDown",
// "hitErrorBarOn", "hitErrorBarOff", "getEnergyByCoin",
// "getEnergyByVideo", "EnergyFull", "home", "restart". Sits on the layer's root object,
// which hands it the layer's parts.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PrefabButtonController : public engine::Component {
public:
    static constexpr int EnergyPrice = 40;  // coins for one unit
    static constexpr int TimingStep = 10;   // milliseconds
    static constexpr int TimingLimit = 1000;
    static constexpr int VisualStep = 10;  // milliseconds
    static constexpr int VisualLimit = 300;

    // ---- The layer's objects, from its template; a layer has the ones of its kind
    struct Parts {
        // The settings layer
        engine::ObjectHandle settingPanel;        // "Frame/SettingPanel"
        engine::ObjectHandle pausePanel;          // "Frame/PausePanel"
        engine::Weak<engine::Text> timing;        // "text_timing_num"
        engine::ObjectHandle shakeOff;            // "img_shake_bg/btn_shake_off"
        engine::ObjectHandle shakeOn;             // "img_shake_bg/btn_shake_on"
        engine::Weak<engine::Text> visualOffset;  // "text_visual_num"
        engine::ObjectHandle hitErrorBarOff;      // "img_hit_error_bar_bg/btn_hit_error_bar_off"
        engine::ObjectHandle hitErrorBarOn;       // "img_hit_error_bar_bg/btn_hit_error_bar_on"
        // The energy layer
        engine::ObjectHandle offers;  // "Frame/panel_getEnergyBg"
        engine::ObjectHandle full;    // "Frame/EnergyPanel/img_isFull_bg"
    } parts;

    void ClickButton(std::string_view clickName);

    // ---- What a layer (the object this sits on) shows, also used when it is first prepared
    // "text_timing_num": the timing offset, "{0}ms".
    static void ShowTiming(engine::GameObject& layer);
    // The vibration switch: "btn_shake_on" while on, "btn_shake_off" while off.
    static void ShowShake(engine::GameObject& layer, bool on);
    // "text_visual_num": the visual offset, "{0}ms".
    static void ShowVisualOffset(engine::GameObject& layer);
    // The hit-error bar's switch, as the vibration's.
    static void ShowHitErrorBar(engine::GameObject& layer, bool on);
    // The buy offers "panel_getEnergyBg", or the full notice "EnergyPanel/img_isFull_bg".
    static void ShowEnergyOffers(engine::GameObject& layer, bool offers);

private:
    void GetEnergyByCoin();
    void GetEnergyByVideo();
    // Energy reached full: the notice replaces the offers and the recovery timer goes.
    static void ShowFull(engine::GameObject* layer);
};
