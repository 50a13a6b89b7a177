#pragma once
// A clickable UI object: a click on it (or on a child graphic) calls the listeners of
// onClick while the button is enabled, active and interactable. Needs a graphic that is a
// raycast target on its object or below it.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;  // false: seen but does not react
    Signal<> onClick;          // AddListener / RemoveListener / RemoveAllListeners

    void OnPointerClick(const PointerEvent&) override;
    bool TakesPointer(PointerKind kind) const override;
};

}  // namespace engine
