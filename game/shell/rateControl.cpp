/*
 * Compares the rating at the start and end of a slider touch: OnTouchBegin records value and
 * stars, and OnTouchEnd acts on a difference.
 */
#include "game/shell/rateControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/player/ratePanel.h"

void rateControl::Start() {
    auto* slider = gameObject().GetComponent<engine::Slider>();
    if (!slider) return;
    beginListener = slider->onPointerBegin.AddListener([this] { OnTouchBegin(); });
    endListener = slider->onPointerEnd.AddListener([this] { OnTouchEnd(); });
}

void rateControl::OnDestroy() {
    auto* slider = gameObject().GetComponent<engine::Slider>();
    if (!slider) return;
    slider->onPointerBegin.RemoveListener(beginListener);
    slider->onPointerEnd.RemoveListener(endListener);
}

void rateControl::OnTouchBegin() {
    if (!panel) return;
    currentValue = panel->returnValue();
    starNum = panel->Starnum;
}

void rateControl::OnTouchEnd() {
    if (!panel) return;
    const float value = panel->returnValue();
    // A negative band means the value belongs to none, and the stars stay as they are.
    if (const int band = ratePanel::Band(value); band >= 0) panel->ShowStars(band);
    // Tested after the stars are updated, so a star change counts even when the slider returned to
    // its old value.
    if (value != currentValue || panel->Starnum != starNum) panel->GotoHttp();
}
