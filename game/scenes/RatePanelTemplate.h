#pragma once
// The rate dialog's template: a dimmed screen with a panel holding the three contents
// (the rate prompt, the exit dialog with and without the rating), five stars over a
// slider, "Not now" (skip) and, in the exit contents, "Quit". Hand Build to
// ratePanel::Open as the template.

namespace engine {
class GameObject;
}

class RatePanelTemplate {
public:
    RatePanelTemplate() = delete;

    // Builds one dialog at the top level ("ratePanel") and returns its root.
    static engine::GameObject& Build();
};
