/*
 * Carries the window's state between the player record and the renderer: Restore fills the options
 * from the record, Watch saves a new place once it has rested, and Keep saves at once. The latest
 * place noticed is in seen, the last one saved in kept.
 */
#include "app/WindowMemory.h"

#include "engine/input/InputRouter.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/SettingsControls.h"

void WindowMemory::Restore(engine::RendererOptions& options, bool sizeNamed) {
    options.fullScreen = PlayerLocalData::FullScreen();
    const std::optional<PlayerLocalData::WindowPlace> place = PlayerLocalData::SavedWindow();
    if (!place) return;
    // The saved position applies even when a size was named; only the width and height are left
    // alone then.
    options.position = {place->x, place->y};
    if (sizeNamed) return;
    options.width = place->width;
    options.height = place->height;
}

WindowMemory::WindowMemory(engine::InputRouter& router) : router(router) {
    listener = router.fullScreenKey.AddListener([] {
        const engine::Renderer* window = engine::Renderer::Windowed();
        SettingsControls::SetFullScreen(!(window ? window->FullScreen() : PlayerLocalData::FullScreen()));
    });
}

WindowMemory::~WindowMemory() {
    router.fullScreenKey.RemoveListener(listener);
}

void WindowMemory::Watch(const engine::Renderer& renderer, double now) {
    const std::optional<engine::WindowPlace> place = renderer.Place();
    if (!place || renderer.FullScreen()) return;
    // Each new place restarts the wait: a drag that ends at 10.0 s is saved by the first frame
    // from 10.5 s on.
    if (!(*place == seen)) {
        seen = *place;
        seenSince = now;
    }
    if (!(seen == kept) && now - seenSince >= KeepEverySeconds) Keep(renderer);
}

void WindowMemory::Keep(const engine::Renderer& renderer) {
    const std::optional<engine::WindowPlace> place = renderer.Place();
    if (!place || renderer.FullScreen()) return;
    kept = *place;
    PlayerLocalData::SavedWindow({place->x, place->y, place->width, place->height});
}
