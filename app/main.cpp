// fourbeat: arguments, window, the frame loop.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopPlatform.h"
#include "app/FramePacer.h"
#include "app/GameSettings.h"
#include "app/ImportCommand.h"
#include "app/PlayLaunch.h"
#include "app/ReplayCommand.h"
#include "app/WindowMemory.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/MediaLayer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "game/contract/HostMessages.h"
#include "game/contract/SceneNames.h"
#include "game/gameplay/AutoPlayer.h"
#include "game/library/ImportedSongs.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/SettingsControls.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneList.h"
#include "game/shell/StartUp.h"

namespace {

constexpr double HeadlessFrame = 1.0 / 60;  // seconds per frame without a window
constexpr double PollStep = 0.001;          // seconds between reads of the window system while waiting

double SteadyNow() {
    return engine::SdlInput::SteadySeconds();
}

// Waits until the steady clock reads `until`. Polling, SDL reads the window system's events every millisecond
// meanwhile, so each is stamped within a millisecond of its arrival rather than when the
// next frame asks; the frame still handles them at its input step.
void WaitForNextFrame(double until, bool polling) {
    for (double left = until - SteadyNow(); left > 0; left = until - SteadyNow()) {
        if (polling) SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::duration<double>(polling ? std::min(left, PollStep) : left));
    }
}

// Runs frames until the window closes, or until `frames` frames when set, or until
// `finished` holds. With a window, the frame clock (Time::unscaledTime) is the steady clock
// less `frameClockOrigin`. Returns the process exit code.
int RunLoop(engine::Engine& engine, engine::Renderer& renderer, engine::SdlInput& input,
            const AppOptions& options, const std::string& firstScene, const std::function<bool()>& finished,
            bool pollWhileWaiting, double& frameClockOrigin, WindowMemory& windowMemory) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer;
    for (int frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        double seconds = HeadlessFrame;
        if (!options.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            seconds =
                frame == 1 ? HeadlessFrame : static_cast<double>(now - last) / static_cast<double>(frequency);
            if (frame == 1)
                frameClockOrigin = static_cast<double>(now) / static_cast<double>(frequency) - HeadlessFrame;
            last = now;
        }
        engine.Step(seconds);
        if (frame == 1 && engine.ActiveSceneName() != firstScene) return 2;  // not registered; logged
        // The window closed (the engine's end raises the quit event), or the game quit.
        if (input.QuitRequested() || engine.QuitRequested()) return 0;
        if (finished && finished()) break;
        windowMemory.Watch(renderer, SteadyNow());
        // A headless run with no end keeps real time instead of spinning; a headless play
        // runs as fast as it can, its audio clock moved on by the frames.
        if (options.headless && options.frames == 0 && options.playSong.empty()) {
            SDL_Delay(static_cast<Uint32>(HeadlessFrame * 1000));
        }
        // A window holds to the target frame rate (vsync alone would run at the display's).
        if (!options.headless) {
            const double now = SteadyNow();
            const double wait = pacer.WaitBeforeNextFrame(now, engine.GetTime().targetFrameRate);
            if (wait > 0) WaitForNextFrame(now + wait, pollWhileWaiting);
        }
    }
    windowMemory.Keep(renderer);
    if (!options.screenshot.empty()) {
        // Nothing watches a headless run: it draws once, for its screenshot.
        if (options.headless) engine::SceneRenderer::Draw(engine, renderer);
        if (!renderer.SaveScreenshot(options.screenshot)) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<AppOptions> options =
        ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fputs("Try 'fourbeat --help' for more information.\n", stderr);
        return 2;
    }
    if (options->help || options->version) {
        std::fputs((options->help ? AppUsage() : AppVersion()).c_str(), stdout);
        return 0;
    }
    // The terminal hears of problems; the log file keeps every line.
    engine::SetStderrLevel(options->verbose ? engine::LogLevel::Log : engine::LogLevel::Warning);
    if (!options->importPaths.empty()) return RunImport(*options);

    const std::unique_ptr<DesktopPlatform> platform = DesktopPlatform::Create(*options);
    if (!platform) return 1;
    UseFoldersAndSettings(platform->Folders(), platform->GetSettings());
    // A play or a replay of a song from outside needs the songs now, not behind the title.
    if (!options->playSong.empty() || !options->replayFile.empty())
        ImportedSongs::Load(platform->Folders().DataPath(), options->songFolders, platform->GetSettings());
    if (!options->replayFile.empty()) return RunReplay(options->replayFile, platform->Folders());
    int status = 0;
    {
        engine::Engine engine;
        engine::GetServices(engine) = platform->TakeServices();
        engine::RendererOptions window{
            .headless = options->headless, .width = options->windowWidth, .height = options->windowHeight};
        if (!options->headless) WindowMemory::Restore(window, options->windowSizeNamed);
        auto renderer = engine::Renderer::Create(window);
        if (!renderer) return 1;
        SettingsControls::ApplySound();
        engine::InputRouter router(engine);
        WindowMemory windowMemory(router);
        const engine::Settings& settings = platform->GetSettings();
        engine::SdlInput input(router, settings.GetBool("InputServerTimes", true));
        engine::MediaLayer media(engine, options->headless ? nullptr : renderer.get(), &input);

        // The host's video player stand-in: ready when the start screen shows and when a play starts.
        const engine::Subscription videoReady = platform->Host().ReportVideoReady(
            engine, {{SceneNames::Start, HostMessages::StartScreen, HostMessages::PlayerLoadStatus},
                     {SceneNames::Game, HostMessages::VideoManager, HostMessages::VideoReady}});

        RegisterDemoScene(engine);
        SceneList::RegisterAll(engine);
        std::string firstScene = options->scene.empty() ? LoadingScene::Name : options->scene;
        std::function<bool()> finished;
        // Nobody presses a key in a headless play: without --autoplay the machine only starts
        // it and lets every note pass, so the run still reaches its end.
        const bool machineStarts = (options->headless || options->figures) && !options->playSong.empty();
        AutoPlayer autoplayer(router, options->autoplayMisses || (machineStarts && !options->autoplay));
        engine::Subscription autoplay;
        engine::Subscription trackStart;
        double frameClockOrigin = 0;
        if (!options->playSong.empty()) {
            if (options->rate > 0) PlayerLocalData::RateOfRun(options->rate);
            if (!PlayLaunch::Start(engine, platform->Folders(), options->playSong)) return 2;
            firstScene = SceneNames::Game;
            // A headless play ends on the result screen once its countdown is over, or with a
            // failed load; a window stays open until closed.
            if (options->headless || options->figures)
                finished = [] { return PlayLaunch::IsOver() || PlayLaunch::LoadFailed(); };
            // A moment of the song, whatever the frames: a busy machine's frames come late.
            if (options->screenshotAt > 0)
                finished = [at = options->screenshotAt] {
                    return PlayLaunch::HasPlayed(at) || PlayLaunch::IsOver() || PlayLaunch::LoadFailed();
                };
            if (options->autoplay || machineStarts) {
                autoplay = engine.AddFrameHook(engine::FramePhase::Input,
                                               [&autoplayer](const engine::Time&) { autoplayer.Tick(); });
            }
            // Whoever plays the lanes learns at once when the track began.
            if (options->figures && !options->headless) {
                trackStart = engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time&) {
                    if (!autoplayer.TrackZero()) return;
                    std::printf("{\"trackStartSteady\":%.6f}\n", frameClockOrigin + *autoplayer.TrackZero());
                    std::fflush(stdout);
                    trackStart.Dispose();
                });
            }
        } else if (options->scene.empty()) {
            engine.LoadScene(firstScene);
        } else {
            StartUp::OpenDirectly(engine, firstScene);
        }
        if (options->frameRate > 0) engine.SetTargetFrameRate(options->frameRate);
        // A play named on the command line had its songs read before it; otherwise the songs
        // folders are read behind the title screen.
        if (options->playSong.empty())
            ImportedSongs::LoadInBackground(platform->Folders().DataPath(), options->songFolders,
                                            platform->GetSettings(), engine.GetWorkQueue());
        status = RunLoop(engine, *renderer, input, *options, firstScene, finished,
                         settings.GetBool("InputPollWhileWaiting", true), frameClockOrigin, windowMemory);
        ImportedSongs::StopBackgroundScan();
        if (status == 0 && !options->playSong.empty() && PlayLaunch::LoadFailed()) {
            engine::LogError("--play: the song could not be loaded");
            status = 1;
        }
        if (options->autoplay || options->figures) {
            const std::optional<double> origin =
                options->headless ? std::nullopt : std::optional<double>(frameClockOrigin);
            std::printf("%s\n", autoplayer.FiguresJson(origin).c_str());
        }
    }
    SDL_Quit();
    return status;
}
