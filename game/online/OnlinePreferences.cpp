/*
 * Lends out a pointer that the engine's services keep owning, testing for a current engine before
 * asking for them.
 */
#include "game/online/OnlinePreferences.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

engine::Preferences* OnlinePreferences::Get() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::GetServices().preferences.get();
}
