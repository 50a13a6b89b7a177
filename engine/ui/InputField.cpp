/*
 * Holds the edited text and keeps the label in step with it, while the engine's TextFocus decides
 * which field receives typing. Typing and backspace both go through SetText, so the label is
 * redrawn before listeners hear of the change. The caret exists only in the label and never enters
 * the text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFocus.h"

namespace engine {

void InputField::SetText(std::string value) {
    // An unchanged value stops here, so a listener may set the same text again without starting a
    // loop.
    if (value == text) return;
    text = std::move(value);
    ShowText();
    onValueChanged.Invoke(text);
}

bool InputField::IsFocused() const {
    return TextFocus::Of(gameObject().GetEngine()).Receiver() == this;
}

void InputField::ShowText() {
    if (Text* shown = label.Get()) shown->text = IsFocused() ? text + "|" : text;
}

void InputField::OnPointerClick(const PointerEvent&) {
    TextFocus::Of(gameObject().GetEngine()).Set(this);
    ShowText();
}

void InputField::OnDisable() {
    TextFocus& focus = TextFocus::Of(gameObject().GetEngine());
    // Only the field's own focus is given up; another field may hold the keyboard by now.
    if (focus.Receiver() == this) focus.Set(nullptr);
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
    SetText(text.substr(0, end));
}

void InputField::OnTextSubmit() {
    // Listeners get a copy, so one that clears the field while handling the submit does not change
    // the value passed on.
    const std::string submitted = text;
    TextFocus::Of(gameObject().GetEngine()).Set(nullptr);
    onSubmit.Invoke(submitted);
}

void InputField::OnTextFocusLost() {
    ShowText();
}

}  // namespace engine
