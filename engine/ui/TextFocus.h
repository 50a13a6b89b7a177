#pragma once
// Which text field has the keyboard focus, one per engine: typed text goes to it. The
// input layer moves it on presses and feeds it what is typed.

#include "engine/core/Engine.h"
#include "engine/core/Weak.h"

namespace engine {

class TextReceiver;

class TextFocus : public EnginePart {
public:
    explicit TextFocus(Engine&) {}
    static TextFocus& Of(Engine& engine) { return engine.Part<TextFocus>(); }

    // Moves the focus to a component taking text (null: nowhere); the one losing it is told.
    void Set(Component* receiver);
    // The focused component while it is live and takes text, else null.
    TextReceiver* Receiver() const;
    // The focused component, live or not.
    Component* Holder() const { return focus.Get(); }

private:
    Weak<Component> focus;
};

}  // namespace engine
