#pragma once
// A yes/no question over the scene, asked before something that cannot be taken back
// (spending coins, quitting). It opens on the shared layer stack, so the back key and the
// stack's close take it away like any other layer; only "Yes" runs the action.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Text;
}

class ConfirmDialog : public engine::Component {
public:
    engine::Weak<engine::Text> question;  // "text_question", from the template

    // Shows the question; a later Ask replaces the earlier one's action.
    void Ask(std::string text, std::function<void()> onYes);
    bool IsOpen() const;
    // Closed any way, the question's action is dropped.
    void OnDisable() override;
    // The dialog's two buttons.
    void ClickYes();
    void ClickNo();

private:
    std::function<void()> pending;
};
