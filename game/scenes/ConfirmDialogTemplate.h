#pragma once
// The yes/no dialog's template: a dimmed screen with a card holding the question, "Yes"
// and "No". Hidden until asked.

namespace engine {
class GameObject;
}

class ConfirmDialog;

class ConfirmDialogTemplate {
public:
    ConfirmDialogTemplate() = delete;

    // Builds "ConfirmMask" under the parent, above what was built before it; the card is
    // drawn for a 1080-wide layout, scaled by `scale` for another.
    static ConfirmDialog& Build(engine::GameObject& parent, float scale = 1);
};
