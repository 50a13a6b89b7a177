#pragma once
// A component that takes typed text while it has the keyboard focus (text fields).

#include <string_view>

namespace engine {

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnTextBackspace() = 0;
    virtual void OnTextSubmit() = 0;
    // The focus moved elsewhere (a press outside, another field, the field hidden).
    virtual void OnTextFocusLost() = 0;
};

}  // namespace engine
