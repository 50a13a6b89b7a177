/*
 * Turns a pointer's horizontal position into a value and moves the fill and handle to match.
 * Presses, drags and direct calls all end in SetValue, the one place that writes the value; drags
 * and releases count only after an accepted press.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    // An unchanged value ends here, so a listener that sets the same value again does not loop.
    if (newValue == value) return;
    value = newValue;
    ShowValue();
    onValueChanged.Invoke(value);
}

void Slider::ShowValue() {
    if (Image* image = fill.Get()) image->fillAmount = value;
    if (RectTransform* knob = handle.Get()) knob->anchorMin.x = knob->anchorMax.x = value;
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const UiFrame frame = RectTransform::Of(gameObject()).ScreenFrame();
    const float width = frame.Max().x - frame.Min().x;
    // With a rectangle from x 200 to 600, a pointer at 300 gives 0.25. A zero width would divide
    // by zero.
    if (width > 0) SetValue((event.position.x - frame.Min().x) / width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (!interactable) return;
    pressed = true;
    onPointerBegin.Invoke();
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (interactable && pressed) SetFromPointer(event);
}

void Slider::OnPointerUp(const PointerEvent&) {
    // Tests the press rather than interactable, so onPointerEnd runs only after a matching
    // onPointerBegin.
    if (!pressed) return;
    pressed = false;
    onPointerEnd.Invoke();
}

bool Slider::TakesPointer(PointerKind kind) const {
    return interactable && kind != PointerKind::Click && kind != PointerKind::Exit &&
           kind != PointerKind::Scroll;
}

}  // namespace engine
