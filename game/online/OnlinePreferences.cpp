/*
 * Looks the preferences service up anew on each call and keeps no pointer.
 */
#include "game/online/OnlinePreferences.h"

#include "engine/core/Engine.h"

engine::Preferences* OnlinePreferences::Get() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetServices().preferences.get();
}
