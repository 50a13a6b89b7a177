#pragma once
// The preferences the online keys live in: the current engine's.

namespace engine {
class Preferences;
}

class OnlinePreferences {
public:
    OnlinePreferences() = delete;

    // nullptr without an engine or without a preferences service.
    static engine::Preferences* Get();
};
