/*
 * Schedules a single scene change when the opening scene starts.
 */
#include "game/shell/LoadingScirpt.h"

#include "engine/core/Engine.h"

void LoadingScirpt::Start() {
    After(HandOverSeconds, [] { engine::Engine::Current().LoadScene("StartScene"); });
}
