/*
 * Leaves the opening scene on whichever comes first, the timer, a key or a tap; all three end in
 * HandOver.
 */
#include "game/shell/LoadingScirpt.h"

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "game/contract/SceneNames.h"

void LoadingScirpt::Start() {
    After(HandOverSeconds, [this] { HandOver(); });
    if (engine::InputRouter* input = engine::InputRouter::Current())
        anyKeyListener = input->anyKey.AddListener([this](std::string_view) { HandOver(); });
}

void LoadingScirpt::OnDestroy() {
    if (engine::InputRouter* input = engine::InputRouter::Current())
        input->anyKey.RemoveListener(anyKeyListener);
}

void LoadingScirpt::OnPointerClick(const engine::PointerEvent&) {
    HandOver();
}

void LoadingScirpt::HandOver() {
    // A key and the timer in the same frame load the title once.
    if (handedOver) return;
    // Set before the load and not cleared again, so later triggers during the scene change return
    // early.
    handedOver = true;
    engine::Engine::Current().LoadScene(SceneNames::Start);
}
