// A play's cost and its timing: one frame with 200 notes on the lanes (motion, keys, trigger
// volumes); a whole headless autoplay of the longest shipped hard chart with its music, as a
// multiple of real time; and how far presses stamped at random moments between frames are
// judged from their true offset, at 60 and 30 frames per second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/PlayLaunch.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/MediaLayer.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StreamingAssets.h"
#include "game/gameplay/AutoPlayer.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneList.h"

namespace {

constexpr double Frame = 1.0 / 60;

engine::Services QuietServices() {
    engine::Services services;
    services.preferences = std::make_unique<engine::MemoryPreferences>();
    services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
    return services;
}

// A hard chart: eighth notes at `bpm` over `seconds`, lanes walking round, with a flick
// every 7th note and a one-beat hold every 11th.
std::string Chart(int bpm, double seconds, double firstMs, double stepMs) {
    std::string rows;
    int i = 0;
    for (double t = firstMs; t < seconds * 1000 - 2000; t += stepMs, ++i) {
        if (i) rows += ",";
        int type = i % 11 == 0 ? 3 : (i % 7 == 0 ? 2 : 1);
        rows += "[" + std::to_string(t) + "," + std::to_string(1 + i % 4) + "," + std::to_string(type) + "," +
                (type == 3 ? "1" : "0") + "]";
    }
    return "{\"song\":{\"bpm\":" + std::to_string(bpm) + ",\"time\":" + std::to_string(seconds) +
           ",\"difficulty\":\"hard\",\"noteList\":[" + rows + "]}}";
}

struct Play {
    Play() : input(engine), media(engine, nullptr, nullptr), autoplayer(input) {
        engine::GetServices(engine) = QuietServices();
        engine::SetLogToStderr(false);
        PlayerLocalData::songID("bench");
        PlayerLocalData::chartFileName("Bench-hard");
        GameScene::Register(engine);
        engine.LoadScene(GameScene::Name);
        engine.Step(Frame);
        engine.Step(Frame);
    }
    ~Play() { engine::SetLogToStderr(true); }
    void Begin(const std::string& chart) {
        NoteManager::instance->parseJsonData(chart);
        NoteManager::instance->StartMusic();
        while (!NoteManager::instance->isPlay) engine.Step(Frame);
    }

    engine::Engine engine;
    engine::InputRouter input;
    engine::MediaLayer media;
    AutoPlayer autoplayer;
};

void FrameWith200Notes(benchmark::State& state) {
    Play play;
    // 200 notes 17 ms apart, spawned 3.5 s ahead: one per frame, all on the lanes once the
    // last is out, 50 to a lane and 2.2 units apart.
    PlayerLocalData::PlayerTiming(-1000);
    // The notes pass unhit: the play runs on at zero life instead of stopping for the revive
    // offer before the last of them is out.
    GameManager::instance->outOfLife = nullptr;
    play.Begin(Chart(120, 30, 8000, 17));
    NoteManager& notes = *NoteManager::instance;
    while (notes.timeIndex < 200) play.engine.Step(Frame);
    notes.PauseMusic();  // the clock stands: every frame does the same work from here
    std::size_t onLanes = 0;
    for (auto& lane : notes.getNoteList()) onLanes += lane.size();
    for (auto _ : state) play.engine.Step(Frame);
    state.counters["notes"] = static_cast<double>(onLanes);
    PlayerLocalData::PlayerTiming(0);
}
BENCHMARK(FrameWith200Notes)->Unit(benchmark::kMicrosecond);

// The longest shipped hard chart, as --play starts it: the catalogue, the chart by URL and
// the streamed music; the autoplay presses through the keys.
void AutoplayLongestShippedChart(benchmark::State& state) {
    const std::string song = "fb11h";  // Thunder Alley, 118 s
    engine::DataFolders folders(
        std::filesystem::temp_directory_path() / ("fourbeat-bench-" + std::to_string(::getpid())),
        FOURBEAT_ASSETS);
    StreamingAssets::UseFolders(&folders);
    ResourceFiles::UseFolders(&folders);
    engine::SetLogToStderr(false);
    double ratio = 0;
    for (auto _ : state) {
        engine::Services services = QuietServices();
        services.http = std::make_unique<engine::CurlHttpClient>();
        auto start = std::chrono::steady_clock::now();
        engine::Engine engine;
        engine::GetServices(engine) = std::move(services);
        engine::InputRouter input(engine);
        engine::MediaLayer media(engine, nullptr, nullptr);
        AutoPlayer autoplayer(input);
        engine::Subscription hook = engine.AddFrameHook(
            engine::FramePhase::Input, [&autoplayer](const engine::Time&) { autoplayer.Tick(); });
        SceneList::RegisterAll(engine);
        if (!PlayLaunch::Start(engine, folders, song)) {
            state.SkipWithError("the song is not in the catalogue");
            break;
        }
        // The play's figures are read while its scene is up: the run ends on the result screen.
        double songSeconds = 0;
        int perfect = 0, miss = 0;
        while (!PlayLaunch::IsOver() && !PlayLaunch::LoadFailed()) {
            engine.Step(Frame);
            if (NoteManager::instance && GameManager::instance) {
                songSeconds = NoteManager::instance->songTime;
                perfect = GameManager::instance->Perfect();
                miss = GameManager::instance->Miss();
            }
        }
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        ratio = songSeconds / spent.count();
        state.counters["perfect"] = perfect;
        state.counters["miss"] = miss;
    }
    state.counters["xRealTime"] = ratio;
    engine::SetLogToStderr(true);
    StreamingAssets::UseFolders(nullptr);
    ResourceFiles::UseFolders(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folders.DataPath(), ec);
}
BENCHMARK(AutoplayLongestShippedChart)->Unit(benchmark::kMillisecond)->Iterations(3);

// Presses at random moments between frames, each a random offset within the perfect window
// from its note, stamped with its own moment as the SDL layer stamps a key: the largest and
// the mean distance between the judged offset and the true one, in milliseconds.
void PressTimingError(benchmark::State& state) {
    const double frame = 1.0 / static_cast<double>(state.range(0));
    double worst = 0, total = 0;
    int presses = 0;
    for (auto _ : state) {
        Play play;
        play.Begin(Chart(150, 120, 3000, 200));
        NoteManager& notes = *NoteManager::instance;
        GameManager& board = *GameManager::instance;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> offset(-0.05, 0.05);
        std::vector<double> truth(notes.songTimeList.size());
        for (double& t : truth) t = offset(random);
        std::size_t next = 0;
        engine::Subscription hook =
            play.engine.AddFrameHook(engine::FramePhase::Input, [&](const engine::Time& time) {
                for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
                    LaneKeys(play.input).Release(lane);
                    LaneKeys(play.input).ReleaseFlick(lane);
                }
                while (next < truth.size()) {
                    double at = notes.songTimeList[next] / 1000 + truth[next];
                    double late = notes.GetTrackTime() - at;
                    if (late < 0) break;
                    int lane = notes.noteTimeList[next];
                    std::size_t judged = board.hitErrors().size();
                    if (notes.noteTypeList[next] == 2)
                        LaneKeys(play.input).Flick(lane, time.unscaledTime - late);
                    else
                        LaneKeys(play.input).Press(lane, time.unscaledTime - late);
                    if (board.hitErrors().size() > judged) {
                        double error = std::abs(board.hitErrors().back() - truth[next] * 1000);
                        worst = std::max(worst, error);
                        total += error;
                        presses += 1;
                    }
                    ++next;
                }
            });
        while (!notes.checkFlag) play.engine.Step(frame);
    }
    state.counters["worstMs"] = worst;
    state.counters["meanMs"] = presses ? total / presses : 0;
    state.counters["presses"] = presses;
}
BENCHMARK(PressTimingError)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
