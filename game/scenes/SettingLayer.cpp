#include "game/scenes/SettingLayer.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/contract/ButtonNames.h"
#include "game/player/PrefabButtonController.h"
#include "game/player/PrefabLayerManager.h"
#include "game/player/ScrollPreview.h"
#include "game/player/SettingsControls.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

namespace {

constexpr engine::Color CaptionColour{0.85f, 0.85f, 1, 1};
constexpr engine::Color Hint{0.7f, 0.7f, 0.9f, 1};
constexpr engine::Vec2 FrameSize{680, 1100};
// Each row: its caption at the left, its control at the right; y from the panel's top.
constexpr float CaptionX = -165;
constexpr float ControlX = 165;
constexpr float TimingY = -150;
constexpr float ScrollY = -270;
constexpr float ShakeY = -420;
constexpr float VisualY = -540;
constexpr float HitErrorBarY = -670;
constexpr float CalibrateY = -790;
constexpr engine::Vec2 SwitchSize{200, 72};
constexpr int PreviewNotes = 14;  // on the lane at once at the slowest speed
constexpr float PreviewWidth = 600;

void Caption(GameObject& panel, const char* name, float y, const char* text) {
    LeftLabel(Rect(name, &panel, {0.5f, 1}, {CaptionX, y}, {310, 50}), text, 30, CaptionColour);
}

// "-", the value, "+" at the right of a row; the value's label is `name` + "_num".
engine::Text& Stepper(GameObject& panel, const std::string& name, float y, const char* value,
                      std::function<void()> down, std::function<void()> up) {
    Skin(Button("btn_" + name + "_down", &panel, {0.5f, 1}, {ControlX - 115, y}, {80, 72}, "-",
                std::move(down), 40),
         "button_secondary");
    engine::Text& shown =
        Label(Rect("text_" + name + "_num", &panel, {0.5f, 1}, {ControlX, y}, {150, 64}), value, 34);
    Skin(Button("btn_" + name + "_up", &panel, {0.5f, 1}, {ControlX + 115, y}, {80, 72}, "+", std::move(up),
                40),
         "button_secondary");
    return shown;
}

// A lane lying across the panel, its line at the left, notes coming from the right.
ScrollPreview& PreviewLane(GameObject& panel, float y) {
    GameObject& lane = Rect("scroll_preview", &panel, {0.5f, 1}, {0, y}, {PreviewWidth, 48});
    Picture(lane, {0.08f, 0.06f, 0.16f, 1}).raycastTarget = false;
    auto& preview = lane.AddComponent<ScrollPreview>();
    preview.lineX = -PreviewWidth / 2 + 30;
    preview.travel = PreviewWidth - 50;
    Picture(Rect("line", &lane, {0.5f, 0.5f}, {preview.lineX, 0}, {6, 48}), {1, 0.85f, 0.3f, 1})
        .raycastTarget = false;
    for (int i = 0; i < PreviewNotes; ++i) {
        GameObject& note = Rect("note" + std::to_string(i), &lane, {0.5f, 0.5f}, {0, 0}, {16, 36});
        Picture(note, {0.45f, 0.85f, 1, 1}).raycastTarget = false;
        preview.notes.push_back(&note);
    }
    return preview;
}

}  // namespace

GameObject& SettingLayer::Build(GameObject* parent, const Actions& actions, float scale) {
    GameObject& layer = Layer("SettingMask", parent);
    Picture(layer, {0.02f, 0.01f, 0.06f, 0.75f});
    auto& buttons = layer.AddComponent<PrefabButtonController>();
    PrefabButtonController::Parts& parts = buttons.parts;
    auto& controls = layer.AddComponent<SettingsControls>();
    layer.AddComponent<PrefabLayerManager>().layerName = "Setting";

    GameObject& frame = Rect("Frame", &layer, {0.5f, 0.5f}, {0, 0}, FrameSize);
    frame.transform().localScale = {scale, scale, 1};
    Picture(frame, {0.16f, 0.13f, 0.3f, 1}, "panel");

    GameObject& settings = Layer("SettingPanel", &frame);
    parts.settingPanel = &settings;
    Label(Rect("Title", &settings, {0.5f, 1}, {0, -55}, {500, 70}), "Settings", 44);

    Caption(settings, "text_timing", TimingY, "Timing offset");
    parts.timing = &Stepper(
        settings, "timing", TimingY, "0ms", [&buttons] { buttons.ClickButton(ButtonNames::TimingDown); },
        [&buttons] { buttons.ClickButton(ButtonNames::TimingUp); });
    Label(Rect("text_timing_hint", &settings, {0.5f, 1}, {0, TimingY - 48}, {620, 36}),
          "+ if notes arrive before you hear them", 22, Hint);

    Caption(settings, "text_scroll", ScrollY, "Scroll speed");
    controls.parts.scrollSpeed = &Stepper(
        settings, "scroll", ScrollY, "1.0\xC3\x97", [&controls] { controls.StepScrollSpeed(-1); },
        [&controls] { controls.StepScrollSpeed(1); });
    controls.parts.preview = &PreviewLane(settings, ScrollY - 66);

    Caption(settings, "text_shake", ShakeY, "Vibrate on a miss");
    GameObject& shake = Rect("img_shake_bg", &settings, {0.5f, 1}, {ControlX, ShakeY}, SwitchSize);
    // Each switch button shows one state; a click turns it to the other.
    GameObject& shakeOn = Button(
        "btn_shake_on", &shake, {0.5f, 0.5f}, {0, 0}, SwitchSize, "On",
        [&buttons] { buttons.ClickButton(ButtonNames::ShakeOff); }, 32);
    Skin(shakeOn, "button_primary");
    parts.shakeOn = &shakeOn;
    GameObject& shakeOff = Button(
        "btn_shake_off", &shake, {0.5f, 0.5f}, {0, 0}, SwitchSize, "Off",
        [&buttons] { buttons.ClickButton(ButtonNames::ShakeOn); }, 32);
    Skin(shakeOff, "button_disabled");
    parts.shakeOff = &shakeOff;

    Caption(settings, "text_visual", VisualY, "Visual offset");
    parts.visualOffset = &Stepper(
        settings, "visual", VisualY, "0ms", [&buttons] { buttons.ClickButton(ButtonNames::VisualDown); },
        [&buttons] { buttons.ClickButton(ButtonNames::VisualUp); });
    Label(Rect("text_visual_hint", &settings, {0.5f, 1}, {0, VisualY - 48}, {620, 36}),
          "+ draws the notes later", 22, Hint);

    Caption(settings, "text_hit_error_bar", HitErrorBarY, "Hit-error bar");
    GameObject& bar =
        Rect("img_hit_error_bar_bg", &settings, {0.5f, 1}, {ControlX, HitErrorBarY}, SwitchSize);
    GameObject& barOn = Button(
        "btn_hit_error_bar_on", &bar, {0.5f, 0.5f}, {0, 0}, SwitchSize, "On",
        [&buttons] { buttons.ClickButton(ButtonNames::HitErrorBarOff); }, 32);
    Skin(barOn, "button_primary");
    parts.hitErrorBarOn = &barOn;
    GameObject& barOff = Button(
        "btn_hit_error_bar_off", &bar, {0.5f, 0.5f}, {0, 0}, SwitchSize, "Off",
        [&buttons] { buttons.ClickButton(ButtonNames::HitErrorBarOn); }, 32);
    Skin(barOff, "button_disabled");
    parts.hitErrorBarOff = &barOff;

    if (actions.calibrate)
        Skin(Button("btn_calibrate", &settings, {0.5f, 1}, {0, CalibrateY}, {400, 84}, "Calibrate timing",
                    actions.calibrate, 32),
             "button_primary");
    // In the game scene the settings panel is reached from the pause panel and closes back to it.
    auto toPause = [&parts](bool paused) {
        if (GameObject* panel = parts.settingPanel.Get()) panel->SetActive(!paused);
        if (GameObject* panel = parts.pausePanel.Get()) panel->SetActive(paused);
    };
    Skin(Button(
             "btn_close", &settings, {0.5f, 0}, {0, 70}, {280, 84}, "Close",
             actions.close ? actions.close : [toPause] { toPause(true); }, 36),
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
    Skin(Button(
             "btn_settings", &pause, {0.5f, 0.5f}, {0, -250}, {360, 96}, "Settings",
             [toPause] { toPause(false); }, 36),
         "button_secondary");
    pause.SetActive(false);

    layer.SetActive(false);
    return layer;
}
