/*
 * Holds the focused component weakly, so a destroyed field simply stops being the holder.
 */
#include "engine/ui/TextFocus.h"

#include "engine/core/Component.h"
#include "engine/ui/TextReceiver.h"

namespace engine {

void TextFocus::Set(Component* receiver) {
    Component* old = focus.Get();
    if (old == receiver) return;
    // Moved before the old field is told, so its callback already sees the new holder.
    focus = receiver;
    if (auto* lost = dynamic_cast<TextReceiver*>(old)) lost->OnTextFocusLost();
}

TextReceiver* TextFocus::Receiver() const {
    Component* held = focus.Get();
    // A disabled field gets no text but stays the holder.
    return held && held->IsActiveAndEnabled() ? dynamic_cast<TextReceiver*>(held) : nullptr;
}

}  // namespace engine
