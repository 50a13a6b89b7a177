#include "game/shell/LoadingScirpt.h"

#include "engine/core/Engine.h"
#include "game/contract/SceneNames.h"

void LoadingScirpt::Start() {
    After(HandOverSeconds, [] { engine::Engine::Current().LoadScene(SceneNames::Start); });
}
