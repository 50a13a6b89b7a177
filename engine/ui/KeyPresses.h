#pragma once
// Every key that goes down, by name ("Down", "Escape"), bound or not: one signal per engine.
// The input layer raises it, so widgets (a scroll list on top) follow keys without using it.

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"

namespace engine {

class KeyPresses : public EnginePart {
public:
    explicit KeyPresses(Engine&) {}
    static Signal<std::string_view>& Of(Engine& engine) { return engine.Part<KeyPresses>().down; }

private:
    Signal<std::string_view> down;
};

}  // namespace engine
