// fourbeat in the browser: the page's program. The page has mounted the data folder and read
// it back, and preloaded the assets, before main runs; main sets the game up and hands the
// frame to the browser, which calls it once per display refresh. Nothing waits.
//
// The page's address may ask, as the desktop's options do:
//   ?autoplay=1   the machine plays every play, and each play's figures line is printed
//   ?figures=1    the player plays, the machine only answers the panels before a play; each
//                 play's figures line is printed, and when its track began, as
//                 {"trackStartPageMs":MS} (performance.now()'s milliseconds)
//   ?play=SONG_ID that song's play at once
//   ?verbose=1    every log line on the console, not only problems

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSettings.h"
#include "app/PlayLaunch.h"
#include "app/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/MediaLayer.h"
#include "engine/render/Renderer.h"
#include "engine/social/LoopbackRedirect.h"
#include "game/contract/HostMessages.h"
#include "game/contract/SceneNames.h"
#include "game/gameplay/AutoPlayer.h"
#include "game/library/ImportedSongs.h"
#include "game/player/SettingsControls.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneList.h"

namespace {

constexpr double FirstFrame = 1.0 / 60;  // seconds of the first frame, which has none before it

// clang-format off
EM_JS(char*, PageText, (int which), {
    const text = which == 0 ? location.origin : location.search.substring(1);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

std::string Page(int which) {
    char* text = PageText(which);
    std::string copy(text);
    std::free(text);
    return copy;
}

// Everything of the running game; it lives as long as the page.
struct WebGame {
    std::unique_ptr<WebPlatform> platform;
    engine::Engine engine;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::InputRouter> router;
    std::unique_ptr<engine::SdlInput> input;
    std::unique_ptr<engine::MediaLayer> media;
    std::unique_ptr<AutoPlayer> autoplayer;
    engine::Subscription videoReady;
    engine::Subscription autoplay;
    bool machinePlays = false;  // ?autoplay=1: the machine plays the lanes, not the player
    Uint64 last = 0;
    double frameStartMs = 0;              // performance.now() as this frame's delta was taken
    bool figuresShown = false;            // the figures of the play on the result screen are printed
    bool trackStartShown = false;         // this play's track start is printed
    std::optional<double> lastTrackZero;  // the last frame's view of it

    void Frame() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds =
            last == 0 ? FirstFrame
                      : static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        frameStartMs = emscripten_get_now();
        engine.Step(seconds);
        if (autoplayer) PrintFiguresOnce();
        if (autoplayer && !machinePlays) PrintTrackStartOnce();
        if (input->QuitRequested() || engine.QuitRequested()) emscripten_cancel_main_loop();
    }

    // Whoever plays the lanes learns when the track began, on the page's own clock: once per
    // play, when two frames agree on it (before the music runs, each frame moves it on).
    void PrintTrackStartOnce() {
        if (engine.ActiveSceneName() != SceneNames::Game) {
            trackStartShown = false;
            lastTrackZero.reset();
            return;
        }
        const std::optional<double> zero = autoplayer->TrackZero();
        if (!zero || trackStartShown) return;
        if (lastTrackZero && std::abs(*zero - *lastTrackZero) < 0.005) {
            const double originMs = frameStartMs - engine.GetTime().unscaledTime * 1000;
            std::printf("{\"trackStartPageMs\":%.3f}\n", originMs + *zero * 1000);
            std::fflush(stdout);
            trackStartShown = true;
        }
        lastTrackZero = zero;
    }

    // A browser test reads the line from the console, as the desktop's is read from stdout.
    void PrintFiguresOnce() {
        const bool over = PlayLaunch::IsOver();
        if (over && !figuresShown) {
            std::printf("%s\n", autoplayer->FiguresJson().c_str());
            std::fflush(stdout);
        }
        figuresShown = over;
    }
};

WebGame* game = nullptr;

}  // namespace

// For the browser test: the position being heard now, in seconds of the output's timeline.
extern "C" EMSCRIPTEN_KEEPALIVE double fourbeat_heard_seconds() {
    return game ? engine::GetServices(game->engine).audio->HeardSecondsNow() : 0;
}

namespace {

void RunFrame() {
    game->Frame();
}

}  // namespace

int main() {
    const engine::LoopbackRedirect::Query query = engine::ParseQuery(Page(1));
    const auto asked = [&query](const char* name) {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    };
    engine::SetStderrLevel(asked("verbose") == "1" ? engine::LogLevel::Log : engine::LogLevel::Warning);

    game = new WebGame;
    game->platform = WebPlatform::Create(Page(0));
    WebPlatform& platform = *game->platform;
    UseFoldersAndSettings(platform.Folders(), platform.GetSettings());
    engine::Engine& engine = game->engine;
    engine::GetServices(engine) = platform.TakeServices();
    game->renderer = engine::Renderer::Create({});
    if (!game->renderer) return 1;
    SettingsControls::ApplySound();
    game->router = std::make_unique<engine::InputRouter>(engine);
    game->input = std::make_unique<engine::SdlInput>(*game->router);
    game->media = std::make_unique<engine::MediaLayer>(engine, game->renderer.get(), game->input.get());
    game->videoReady = platform.Host().ReportVideoReady(
        engine, {{SceneNames::Start, HostMessages::StartScreen, HostMessages::PlayerLoadStatus},
                 {SceneNames::Game, HostMessages::VideoManager, HostMessages::VideoReady}});
    SceneList::RegisterAll(engine);

    if (asked("autoplay") == "1" || asked("figures") == "1") {
        game->machinePlays = asked("autoplay") == "1";
        game->autoplayer = std::make_unique<AutoPlayer>(*game->router, !game->machinePlays);
        game->autoplay = engine.AddFrameHook(engine::FramePhase::Input, [&engine](const engine::Time&) {
            if (engine.ActiveSceneName() == SceneNames::Game) game->autoplayer->Tick();
        });
    }
    ImportedSongs::LoadInBackground(platform.Folders().DataPath(), {}, platform.GetSettings(),
                                    engine.GetWorkQueue());
    if (const std::string song = asked("play"); !song.empty()) {
        if (!PlayLaunch::Start(engine, platform.Folders(), song)) return 2;
    } else {
        engine.LoadScene(LoadingScene::Name);
    }
    // The browser paces the frames: one per display refresh. main returns; the game lives on.
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
