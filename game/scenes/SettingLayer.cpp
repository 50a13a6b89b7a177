#include "game/scenes/SettingLayer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/contract/ButtonNames.h"
#include "game/player/PrefabButtonController.h"
#include "game/player/PrefabLayerManager.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

namespace {

constexpr engine::Color Caption{0.85f, 0.85f, 1, 1};

}  // namespace

GameObject& SettingLayer::Build(GameObject* parent, const Actions& actions, float scale) {
    GameObject& layer = Layer("SettingMask", parent);
    Picture(layer, {0.02f, 0.01f, 0.06f, 0.75f});
    auto& buttons = layer.AddComponent<PrefabButtonController>();
    PrefabButtonController::Parts& parts = buttons.parts;
    layer.AddComponent<PrefabLayerManager>().layerName = "Setting";

    GameObject& frame = Rect("Frame", &layer, {0.5f, 0.5f}, {0, 0}, {600, 640});
    frame.transform().localScale = {scale, scale, 1};
    Picture(frame, {0.16f, 0.13f, 0.3f, 1}, "panel");

    GameObject& settings = Layer("SettingPanel", &frame);
    parts.settingPanel = &settings;
    Label(Rect("Title", &settings, {0.5f, 1}, {0, -60}, {500, 70}), "Settings", 44);
    Label(Rect("text_timing", &settings, {0.5f, 1}, {0, -150}, {520, 44}), "Timing offset", 30, Caption);
    Skin(Button(
             "btn_timing_down", &settings, {0.5f, 1}, {-190, -220}, {90, 80}, "-",
             [&buttons] { buttons.ClickButton(ButtonNames::TimingDown); }, 44),
         "button_secondary");
    parts.timing = &Label(Rect("text_timing_num", &settings, {0.5f, 1}, {0, -220}, {240, 70}), "0ms", 40);
    Skin(Button(
             "btn_timing_up", &settings, {0.5f, 1}, {190, -220}, {90, 80}, "+",
             [&buttons] { buttons.ClickButton(ButtonNames::TimingUp); }, 44),
         "button_secondary");
    Label(Rect("text_timing_hint", &settings, {0.5f, 1}, {0, -285}, {520, 40}),
          "+ if notes arrive before you hear them", 22, Caption);
    Label(Rect("text_shake", &settings, {0.5f, 1}, {0, -360}, {520, 44}), "Vibrate on a miss", 30, Caption);
    GameObject& shake = Rect("img_shake_bg", &settings, {0.5f, 1}, {0, -430}, {240, 80});
    // Each switch button shows one state; a click turns it to the other.
    GameObject& shakeOn = Button(
        "btn_shake_on", &shake, {0.5f, 0.5f}, {0, 0}, {240, 80}, "On",
        [&buttons] { buttons.ClickButton(ButtonNames::ShakeOff); }, 36);
    Skin(shakeOn, "button_primary");
    parts.shakeOn = &shakeOn;
    GameObject& shakeOff = Button(
        "btn_shake_off", &shake, {0.5f, 0.5f}, {0, 0}, {240, 80}, "Off",
        [&buttons] { buttons.ClickButton(ButtonNames::ShakeOn); }, 36);
    Skin(shakeOff, "button_disabled");
    parts.shakeOff = &shakeOff;
    Skin(Button("btn_close", &settings, {0.5f, 0}, {0, 70}, {280, 84}, "Close", actions.close, 36),
         "button_secondary");

    GameObject& pause = Layer("PausePanel", &frame);
    parts.pausePanel = &pause;
    Label(Rect("Title", &pause, {0.5f, 1}, {0, -60}, {500, 70}), "Paused", 44);
    auto own = [&buttons](const char* name) { return [&buttons, name] { buttons.ClickButton(name); }; };
    Skin(Button("resume", &pause, {0.5f, 0.5f}, {0, 110}, {360, 96}, "Resume",
                actions.resume ? actions.resume : actions.close, 36),
         "button_primary");
    Skin(Button("home", &pause, {0.5f, 0.5f}, {0, -10}, {360, 96}, "Home",
                actions.home ? actions.home : own(ButtonNames::Home), 36),
         "button_secondary");
    Skin(Button("restart", &pause, {0.5f, 0.5f}, {0, -130}, {360, 96}, "Restart",
                actions.restart ? actions.restart : own(ButtonNames::Restart), 36),
         "button_secondary");
    pause.SetActive(false);

    layer.SetActive(false);
    return layer;
}
