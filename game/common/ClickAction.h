#pragma once
// Binds a scene button to an operation: a click on the object runs it.

#include <functional>
#include <utility>

#include "engine/core/Component.h"

class ClickAction : public engine::Component {
public:
    explicit ClickAction(std::function<void()> action) : action(std::move(action)) {}
    void OnPointerClick(const engine::PointerEvent&) override {
        if (action) action();
    }

private:
    std::function<void()> action;
};
