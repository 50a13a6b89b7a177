/*
 * Edits a string from text events and mirrors it in the label. Focus is not stored here: the
 * InputRouter holds it, and the caret follows from asking the router. Typing and backspace both go
 * through SetText, so listeners hear of each real change once.
 */
#include "engine/ui/InputField.h"

#include "engine/input/InputRouter.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    ShowText();
    onValueChanged.Invoke(text);
}

bool InputField::IsFocused() const {
    InputRouter* router = InputRouter::Current();
    return router && router->TextFocus() == this;
}

void InputField::ShowText() {
    if (Text* shown = label.Get()) shown->text = IsFocused() ? text + "|" : text;
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (InputRouter* router = InputRouter::Current()) router->SetTextFocus(this);
    ShowText();
}

void InputField::OnDisable() {
    if (InputRouter* router = InputRouter::Current(); router && router->TextFocus() == this)
        router->SetTextFocus(nullptr);
}

bool InputField::TakesPointer(PointerKind kind) const {
    return kind == PointerKind::Down || kind == PointerKind::Up || kind == PointerKind::Click;
}

void InputField::OnTextInput(std::string_view utf8) {
    SetText(text + std::string(utf8));
}

void InputField::OnTextBackspace() {
    if (text.empty()) return;
    // Drop a whole UTF-8 character: its continuation bytes are 10xxxxxx.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // For "a" followed by a two-byte character, end moves from 2 to 1 and "a" remains.
    SetText(text.substr(0, end));
}

void InputField::OnTextSubmit() {
    // The copy keeps the submitted string stable if an onSubmit listener clears the field through
    // SetText.
    const std::string submitted = text;
    if (InputRouter* router = InputRouter::Current()) router->SetTextFocus(nullptr);
    onSubmit.Invoke(submitted);
}

void InputField::OnTextFocusLost() {
    // Drops the caret, provided the router no longer names this field.
    ShowText();
}

}  // namespace engine
