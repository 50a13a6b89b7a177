/*
 * Passes clicks on to onClick. A click tests interactable again because it can change after
 * TakesPointer has answered.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

bool Button::TakesPointer(PointerKind kind) const {
    return interactable && (kind == PointerKind::Down || kind == PointerKind::Up ||
                            kind == PointerKind::Click || kind == PointerKind::Exit);
}

}  // namespace engine
