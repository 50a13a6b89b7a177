#pragma once
// A one-line text field: a click gives it the keyboard focus (SDL text input), typed text
// edits it, Return submits it and ends the focus. `label` shows the text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/Weak.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextReceiver.h"

namespace engine {

class Text;

class InputField : public Component, public PointerHandler, public TextReceiver {
public:
    Weak<Text> label;                           // shows the text (with a caret while focused)
    Signal<const std::string&> onValueChanged;  // after every edit
    Signal<const std::string&> onSubmit;        // Return pressed

    const std::string& GetText() const { return text; }
    // Runs onValueChanged when the text changes.
    void SetText(std::string value);
    bool IsFocused() const;

    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    bool TakesPointer(PointerKind kind) const override;
    void OnTextInput(std::string_view utf8) override;
    void OnTextBackspace() override;
    void OnTextSubmit() override;
    void OnTextFocusLost() override;

private:
    void ShowText();

    std::string text;
};

}  // namespace engine
