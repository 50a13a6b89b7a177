/*
 * Assembles the timing calibration screen as one hidden layer. A TimingCalibration component on
 * the layer does the work: Build gives it pointers to three empty labels and the Apply button, and
 * routes Apply and Again to its methods, while Close runs the caller's callback directly. The
 * caller shows the layer through the returned reference.
 */
#include "game/scenes/CalibrationLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TimingCalibration.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

namespace {

constexpr engine::Color Caption{0.85f, 0.85f, 1, 1};

}  // namespace

GameObject& CalibrationLayer::Build(GameObject& parent, std::function<void()> close,
                                    std::function<void()> applied) {
    GameObject& layer = Layer("CalibrationMask", &parent);
    Picture(layer, {0.05f, 0.03f, 0.12f, 1});
    // The whole screen is the tap pad; the lane keys press it at its centre, where nothing
    // else lies.
    auto& calibration = layer.AddComponent<TimingCalibration>();
    calibration.applied = std::move(applied);
    TimingCalibration::Parts& parts = calibration.parts;

    Label(Rect("text_calibration_title", &layer, {0.5f, 1}, {0, -140}, {640, 70}), "Calibrate timing", 48);
    Label(Rect("text_calibration_hint", &layer, {0.5f, 1}, {0, -230}, {640, 120}),
          "Listen to the beat and tap any\nlane key (or the screen) on it", 28, Caption);
    // These three labels start empty and are handed over through `parts`. The taps label ends at
    // 180 - 30 = 150 above the centre and the figures begin at 160 - 25 = 135 below it, which
    // keeps the middle, where the lane keys press, free.
    parts.taps = &Label(Rect("text_calibration_taps", &layer, {0.5f, 0.5f}, {0, 180}, {640, 60}), "", 36);
    parts.figures =
        &Label(Rect("text_calibration_figures", &layer, {0.5f, 0.5f}, {0, -160}, {640, 50}), "", 30);
    parts.advice =
        &Label(Rect("text_calibration_advice", &layer, {0.5f, 0.5f}, {0, -230}, {640, 60}), "", 36);

    GameObject& apply = Button(
        "btn_calibration_apply", &layer, {0.5f, 0}, {0, 330}, {320, 90}, "Apply",
        [&calibration] { calibration.OnClickApply(); }, 36);
    Skin(apply, "button_primary");
    parts.apply = &apply;
    Skin(Button(
             "btn_calibration_again", &layer, {0.5f, 0}, {-170, 200}, {300, 90}, "Again",
             [&calibration] { calibration.OnClickAgain(); }, 36),
         "button_secondary");
    Skin(Button("btn_calibration_close", &layer, {0.5f, 0}, {170, 200}, {300, 90}, "Close", std::move(close),
                36),
         "button_secondary");
    layer.SetActive(false);
    return layer;
}
