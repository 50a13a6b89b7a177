// fourbeat: arguments, window, the frame loop.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/input/SdlInput.h"
#include "engine/render/MediaLayer.h"
#include "engine/render/Renderer.h"

namespace {

constexpr double HeadlessFrame = 1.0 / 60;  // seconds per frame without a window

// Runs frames until the window closes, or until `frames` frames when set. Returns the
// process exit code.
int RunLoop(engine::Engine& engine, engine::Renderer& renderer, engine::SdlInput& input,
            const AppOptions& options, const std::string& firstScene) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        double seconds = HeadlessFrame;
        if (!options.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            seconds =
                frame == 1 ? HeadlessFrame : static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
        }
        engine.Step(seconds);
        if (frame == 1 && engine.ActiveSceneName() != firstScene) return 2;  // not registered; logged
        if (input.QuitRequested()) return 0;
        // A headless run with no end keeps real time instead of spinning.
        if (options.headless && options.frames == 0) SDL_Delay(static_cast<Uint32>(HeadlessFrame * 1000));
    }
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<AppOptions> options =
        ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return 2;

    // ---- Lead: data folder (options->dataDir), log file, settings and the platform
    // services (preferences, HTTP, analytics, device) are wired here, into Services.
    int status = 0;
    {
        engine::Engine engine;
        auto renderer = engine::Renderer::Create(
            {.headless = options->headless, .width = options->windowWidth, .height = options->windowHeight});
        if (!renderer) return 1;
        engine::InputRouter router(engine);
        engine::SdlInput input(router);
        engine::MediaLayer media(engine, renderer.get(), &input);

        RegisterDemoScene(engine);
        // ---- Lead: register the game's scenes here and make the opening scene the default.
        const std::string firstScene = options->scene.empty() ? "Demo" : options->scene;
        engine.LoadScene(firstScene);
        status = RunLoop(engine, *renderer, input, *options, firstScene);
    }
    SDL_Quit();
    return status;
}
