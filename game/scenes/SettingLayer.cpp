/*
 * Builds the settings layer as a hidden tree of UI objects and wires each control to the component
 * that acts on it. The frame holds three panels of equal size (settings, keys, pause), and buttons
 * move between them by hiding one and showing another. Clicks take one of two paths: a button name
 * sent to PrefabButtonController::ClickButton, or a direct call on SettingsControls. While
 * building, the code stores the value labels, switches and panels in the `parts` of those
 * components, which is how they reach the widgets later. The callbacks hold references to objects
 * inside the layer, so they hold good only as long as the layer does.
 */
#include "game/scenes/SettingLayer.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/contract/ButtonNames.h"
#include "game/gameplay/KeysPanel.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/NoteManager.h"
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
constexpr engine::Vec2 FrameSize{680, 1260};
// Each row: its caption at the left, its control at the right; y from the panel's top.
constexpr float CaptionX = -165;
// Offsets run from the panel's centre line. A stepper reaches from 165 - 115 - 40 = 10 to 320, and
// a caption 310 wide around -165 covers -320 to -10, so the two stay 20 apart and end 20 short of
// the frame's edge at 340.
constexpr float ControlX = 165;
constexpr float TimingY = -150;
constexpr float ScrollY = -270;
// The gap above this row is wider than the usual 80 because the preview lane lies in it: centred
// at -270 - 66 = -336 and 48 high, it ends at -360, while this row's 72-high buttons begin at
// -379.
constexpr float CoverY = -415;
constexpr float RateY = -495;
constexpr float MusicY = -575;
constexpr float EffectsY = -655;
constexpr float ShakeY = -735;
constexpr float VisualY = -815;
// Leaves room for the hint under the visual offset, which ends at -815 - 44 - 18 = -877; this
// switch begins at -884.
constexpr float HitErrorBarY = -920;
constexpr float FullScreenY = -1000;
// The last row that fits: its 84-high button ends at -1127, and the bottom buttons, centred 70
// above the frame's lower edge, begin at -(1260 - 70 - 42) = -1148.
constexpr float CalibrateY = -1085;
constexpr engine::Vec2 SwitchSize{200, 72};
constexpr int PreviewNotes = 14;  // on the lane at once at the slowest speed
constexpr float PreviewWidth = 600;
// The four columns stand at -175, -35, 105 and 245. With buttons 130 wide the last one ends at
// 310, inside the frame's 340, and the first begins at -240, just right of the lane names, which
// end at -245.
constexpr float KeyColumnX = -175;  // the keys panel's first column of buttons
constexpr float KeyColumnStep = 140;
constexpr float KeyRowStep = 90;

void Caption(GameObject& panel, const char* name, float y, const char* text) {
    LeftLabel(Rect(name, &panel, {0.5f, 1}, {CaptionX, y}, {310, 50}), text, 30, CaptionColour);
}

// "-", the value, "+" at the right of a row; the value's label is `name` + "_num".
engine::Text& Stepper(GameObject& panel, const std::string& name, float y, const char* value,
                      std::function<void()> down, std::function<void()> up) {
    // `name` is the stem of all three object names: "timing" gives "btn_timing_down",
    // "text_timing_num" and "btn_timing_up".
    Skin(Button("btn_" + name + "_down", &panel, {0.5f, 1}, {ControlX - 115, y}, {80, 72}, "-",
                std::move(down), 40),
         "button_secondary");
    engine::Text& shown =
        Label(Rect("text_" + name + "_num", &panel, {0.5f, 1}, {ControlX, y}, {150, 64}), value, 34);
    Skin(Button("btn_" + name + "_up", &panel, {0.5f, 1}, {ControlX + 115, y}, {80, 72}, "+", std::move(up),
                40),
         "button_secondary");
    // Callers keep this label in a component's `parts`; `value` is only the text it starts with.
    return shown;
}

// Two buttons in one place, one per state: a click on the one showing turns the switch.
SettingsControls::Switch OnOff(GameObject& panel, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               std::function<void(bool)> turn) {
    GameObject& place = Rect(name, &panel, {0.5f, 1}, at, size);
    // A button names the state it stands for, so the callback gets the opposite: "On" passes false
    // and "Off" passes true. Each lambda has its own copy of `turn`.
    GameObject& on = Button(
        "btn_on", &place, {0.5f, 0.5f}, {0, 0}, size, "On", [turn] { turn(false); }, 30);
    Skin(on, "button_primary");
    GameObject& off = Button(
        "btn_off", &place, {0.5f, 0.5f}, {0, 0}, size, "Off", [turn] { turn(true); }, 30);
    Skin(off, "button_disabled");
    // Both buttons are still active here; showing just the one that matches the setting is left to
    // whoever holds the pair.
    return {&on, &off};
}

// A volume: a slider heard as it moves and kept when let go, and its mute switch.
void VolumeRow(GameObject& panel, SettingsControls& controls, const std::string& name, float y,
               const char* caption, engine::AudioGroup group, engine::Weak<engine::Slider>& slider,
               SettingsControls::Switch& mute) {
    Caption(panel, ("text_" + name).c_str(), y, caption);
    // The track is centred at 90 and 200 wide, so it ends at 190; the mute switch runs from 210 to
    // 320, level with the right edge of the steppers.
    GameObject& track = Rect("slider_" + name, &panel, {0.5f, 1}, {ControlX - 75, y}, {200, 40});
    Picture(track, {0.08f, 0.06f, 0.16f, 1});
    GameObject& fillObject = Layer("Fill", &track);
    engine::Image& fill = Picture(fillObject, {0.45f, 0.85f, 1, 1});
    // The fill and the handle let pointers through, so a press on either still reaches the track,
    // where the Slider sits.
    fill.raycastTarget = false;
    GameObject& knob = Rect("Handle", &track, {0, 0.5f}, {0, 0}, {22, 56});
    Picture(knob, {1, 1, 1, 1}).raycastTarget = false;
    auto& control = track.AddComponent<engine::Slider>();
    control.fill = fill;
    control.handle = engine::RectTransform::Of(knob);
    // The last argument tells the two events apart: false for each change during a drag, true once
    // the pointer is let go. The end event hands over no value, so its listener reads it from the
    // slider.
    control.onValueChanged.AddListener(
        [&controls, group](float value) { controls.SetVolume(group, value, false); });
    control.onPointerEnd.AddListener(
        [&controls, &control, group] { controls.SetVolume(group, control.Value(), true); });
    // `slider` and `mute` are fields of the controls' own `parts`, filled in through the
    // references.
    slider = &control;
    mute = OnOff(panel, "img_" + name + "_switch", {ControlX + 100, y}, {110, 64},
                 [&controls, group](bool on) { controls.SwitchSound(group, on); });
}

// A lane lying across the panel, its line at the left, notes coming from the right.
ScrollPreview& PreviewLane(GameObject& panel, float y) {
    GameObject& lane = Rect("scroll_preview", &panel, {0.5f, 1}, {0, y}, {PreviewWidth, 48});
    Picture(lane, {0.08f, 0.06f, 0.16f, 1}).raycastTarget = false;
    auto& preview = lane.AddComponent<ScrollPreview>();
    // With a width of 600 the line stands at -270 and the travel is 550, so the far end is at 280,
    // 20 inside the lane's right edge.
    preview.lineX = -PreviewWidth / 2 + 30;
    preview.travel = PreviewWidth - 50;
    Picture(Rect("line", &lane, {0.5f, 0.5f}, {preview.lineX, 0}, {6, 48}), {1, 0.85f, 0.3f, 1})
        .raycastTarget = false;
    // The notes are made once, all at the lane's centre, and handed to the preview as a fixed set.
    for (int i = 0; i < PreviewNotes; ++i) {
        GameObject& note = Rect("note" + std::to_string(i), &lane, {0.5f, 0.5f}, {0, 0}, {16, 36});
        Picture(note, {0.45f, 0.85f, 1, 1}).raycastTarget = false;
        preview.notes.push_back(&note);
    }
    return preview;
}

// The keys panel: a row per lane, a button per kind of key showing the key bound there.
GameObject& KeysPage(GameObject& frame, GameObject& settings) {
    GameObject& page = Layer("KeysPanel", &frame);
    auto& panel = page.AddComponent<KeysPanel>();
    Label(Rect("Title", &page, {0.5f, 1}, {0, -55}, {500, 70}), "Keys", 44);
    // Indexed by role, so the order must follow LaneKeys::Role and there must be at least
    // RoleCount entries.
    const char* const heads[] = {"Key", "Flick", "Pad", "Pad flick"};
    for (int role = 0; role < LaneKeys::RoleCount; ++role) {
        const float x = KeyColumnX + KeyColumnStep * static_cast<float>(role);
        Label(Rect(std::string("text_head") + std::to_string(role), &page, {0.5f, 1}, {x, -140}, {140, 44}),
              heads[role], 26, CaptionColour);
        for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
            // Lanes count from 1, which leaves row 0 at -140 to the column heads: lane 1 lies at
            // -230, lane 2 at -320.
            const float y = -140 - KeyRowStep * static_cast<float>(lane);
            // The lane's name stands once per row, so only the first column's pass makes it.
            if (role == 0)
                Label(Rect("text_lane" + std::to_string(lane), &page, {0.5f, 1}, {-290, y}, {90, 44}),
                      "Lane " + std::to_string(lane), 24, CaptionColour);
            const auto kind = static_cast<LaneKeys::Role>(role);
            GameObject& button = Button(
                "btn_key_" + std::to_string(role) + "_" + std::to_string(lane), &page, {0.5f, 1}, {x, y},
                {130, 72}, "", [&panel, kind, lane] { panel.Choose(kind, lane); }, 28);
            Skin(button, "button_secondary");
            // The labels are stored role by role: with four lanes, role 2 and lane 3 go to 2 * 4 +
            // 3 - 1 = 10. KeysPanel must use the same order. The lookup relies on Button naming
            // its caption child "Text".
            panel.parts.keys[role * NoteManager::LaneCount + lane - 1] =
                button.Find("Text")->GetComponent<engine::Text>();
        }
    }
    // The prompt and the reset button take rows 5 and 6, at -590 and -680, which is clear of the
    // lanes only while there are at most four.
    panel.parts.prompt = &Label(
        Rect("text_key_prompt", &page, {0.5f, 1}, {0, -140 - KeyRowStep * 5}, {640, 44}), "", 26, Hint);
    Skin(Button(
             "btn_keys_reset", &page, {0.5f, 1}, {0, -140 - KeyRowStep * 6}, {400, 84}, "Reset to defaults",
             [&panel] { panel.ResetToDefaults(); }, 32),
         "button_secondary");
    Skin(Button(
             "btn_keys_back", &page, {0.5f, 0}, {0, 70}, {280, 84}, "Back",
             [&page, &settings] {
                 page.SetActive(false);
                 settings.SetActive(true);
             },
             36),
         "button_secondary");
    // The page starts hidden, with the settings panel showing in its place; "btn_keys" swaps the
    // two and "Back" swaps them again.
    page.SetActive(false);
    return page;
}

}  // namespace

// The functions in `actions` are copied into the buttons and no callback refers to `actions`
// itself, so the caller may pass a temporary.
GameObject& SettingLayer::Build(GameObject* parent, const Actions& actions, float scale) {
    GameObject& layer = Layer("SettingMask", parent);
    Picture(layer, {0.02f, 0.01f, 0.06f, 0.75f});
    auto& buttons = layer.AddComponent<PrefabButtonController>();
    PrefabButtonController::Parts& parts = buttons.parts;
    auto& controls = layer.AddComponent<SettingsControls>();
    layer.AddComponent<PrefabLayerManager>().layerName = "Setting";

    GameObject& frame = Rect("Frame", &layer, {0.5f, 0.5f}, {0, 0}, FrameSize);
    // Only the frame is scaled, so the backdrop still fills the parent. A scale of 1.5 makes the
    // 680 by 1260 frame cover 1020 by 1890.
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
    // The steppers on SettingsControls pass only a direction, -1 or 1; the size of a step and its
    // limits are not decided here.
    controls.parts.scrollSpeed = &Stepper(
        settings, "scroll", ScrollY, "1.0\xC3\x97", [&controls] { controls.StepScrollSpeed(-1); },
        [&controls] { controls.StepScrollSpeed(1); });
    controls.parts.preview = &PreviewLane(settings, ScrollY - 66);

    Caption(settings, "text_cover", CoverY, "Lane cover");
    controls.parts.laneCover = &Stepper(
        settings, "cover", CoverY, "0%", [&controls] { controls.StepLaneCover(-1); },
        [&controls] { controls.StepLaneCover(1); });
    Caption(settings, "text_rate", RateY, "Music rate");
    controls.parts.rate = &Stepper(
        settings, "rate", RateY, "1.00\xC3\x97", [&controls] { controls.StepRate(-1); },
        [&controls] { controls.StepRate(1); });
    VolumeRow(settings, controls, "music", MusicY, "Music", engine::AudioGroup::Music,
              controls.parts.musicVolume, controls.parts.music);
    VolumeRow(settings, controls, "effects", EffectsY, "Effects", engine::AudioGroup::Effects,
              controls.parts.effectsVolume, controls.parts.effects);

    Caption(settings, "text_shake", ShakeY, "Vibrate on a miss");
    // Built by hand rather than with OnOff, because these buttons report through ClickButton,
    // which takes a name for each direction instead of a bool.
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
    Label(Rect("text_visual_hint", &settings, {0.5f, 1}, {0, VisualY - 44}, {620, 36}),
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

    // Without a calibrate action the button's place stays empty; the rows have fixed positions, so
    // nothing moves up.
    if (actions.calibrate)
        Skin(Button("btn_calibrate", &settings, {0.5f, 1}, {0, CalibrateY}, {400, 84}, "Calibrate timing",
                    actions.calibrate, 32),
             "button_primary");

    Caption(settings, "text_fullscreen", FullScreenY, "Full screen (F11)");
    controls.parts.fullScreen = OnOff(settings, "img_fullscreen_switch", {ControlX, FullScreenY}, SwitchSize,
                                      [&controls](bool on) { controls.SwitchFullScreen(on); });

    // In the game scene the settings panel is reached from the pause panel and closes back to it.
    auto toPause = [&parts](bool paused) {
        // `parts` is captured by reference because pausePanel is set only further down; the panels
        // are looked up at the click, and one that is gone is skipped. True shows the pause panel,
        // false the settings panel.
        if (GameObject* panel = parts.settingPanel.Get()) panel->SetActive(!paused);
        if (GameObject* panel = parts.pausePanel.Get()) panel->SetActive(paused);
    };
    // The two panels refer to each other: "Back" needs the settings panel, so that is built first,
    // and the button that opens the keys follows once the page exists.
    GameObject& keys = KeysPage(frame, settings);
    Skin(Button(
             "btn_keys", &settings, {0.5f, 0}, {-160, 70}, {280, 84}, "Keys & pads",
             [&settings, &keys] {
                 settings.SetActive(false);
                 keys.SetActive(true);
             },
             34),
         "button_secondary");
    Skin(Button(
             "btn_close", &settings, {0.5f, 0}, {160, 70}, {280, 84}, "Close",
             actions.close ? actions.close : [toPause] { toPause(true); }, 36),
         "button_secondary");

    GameObject& pause = Layer("PausePanel", &frame);
    parts.pausePanel = &pause;
    Label(Rect("Title", &pause, {0.5f, 1}, {0, -60}, {500, 70}), "Paused", 44);
    // Makes a callback that sends `name` to the controller. It keeps the pointer and not the text,
    // so the string must outlive the button.
    auto own = [&buttons](const char* name) { return [&buttons, name] { buttons.ClickButton(name); }; };
    // The fallback is `actions.close` and not toPause, so a caller that shows the pause panel sets
    // at least one of the two.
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
    // Leaves the settings panel as the one showing inside the frame until something switches to
    // the pause panel.
    pause.SetActive(false);

    layer.SetActive(false);
    return layer;
}
