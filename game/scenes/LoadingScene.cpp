/*
 * Registers a scene whose builder lays a logo and a caption over a backdrop and puts LoadingScirpt
 * on the canvas.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/LoadingScirpt.h"

using namespace SceneParts;

void LoadingScene::Register(engine::Engine& engine) {
    engine.RegisterScene(Name, [] { Build(); });
}

void LoadingScene::Build() {
    engine::GameObject& canvas = Layer("Canvas", nullptr);
    // The backdrop takes the tap that skips the card.
    Picture(canvas, {0.03f, 0.02f, 0.07f, 1});
    // Taps pass through the logo to the backdrop, which keeps its raycast target.
    Picture(Rect("logo", &canvas, {0.5f, 0.5f}, {0, 80}, {840, 300}), {1, 1, 1, 1}, "logo").raycastTarget =
        false;
    Label(Rect("studio", &canvas, {0.5f, 0.5f}, {0, -120}, {900, 60}), "a four-lane rhythm game", 40,
          {0.7f, 0.68f, 0.9f, 1});
    canvas.AddComponent<LoadingScirpt>();
}
