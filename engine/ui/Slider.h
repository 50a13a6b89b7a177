#pragma once
// A horizontal slider over its rectangle, value 0 (left) to 1 (right). Pressing or dragging
// sets the value from the pointer; an optional fill image and handle follow the value.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/Weak.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    bool interactable = true;      // false: pointers pass it by
    Weak<Image> fill;              // its fill amount shows the value
    Weak<RectTransform> handle;    // anchored at the value along the width
    Signal<float> onValueChanged;  // after every change of the value
    Signal<> onPointerBegin;       // a press on the slider began
    Signal<> onPointerEnd;         // that press ended

    float Value() const { return value; }
    // Clamped to 0..1; onValueChanged runs when it changes.
    void SetValue(float newValue);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool TakesPointer(PointerKind kind) const override;

private:
    void SetFromPointer(const PointerEvent& event);
    void ShowValue();

    float value = 0;
    bool pressed = false;
};

}  // namespace engine
