// A play's cost: one frame with 200 notes on the lanes (motion, keys, trigger volumes), and
// a whole headless autoplay of a 3-minute hard chart, reported as a multiple of real time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/render/MediaLayer.h"
#include "engine/services/MemoryPreferences.h"
#include "game/gameplay/AutoPlayer.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/GameScene.h"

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
    Play() : engine(QuietServices()), input(engine), media(engine, nullptr, nullptr), autoplayer(input) {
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

void AutoplayThreeMinuteHardChart(benchmark::State& state) {
    const double songSeconds = 180;
    double ratio = 0;
    for (auto _ : state) {
        Play play;
        play.Begin(Chart(150, songSeconds, 3000, 200));  // five notes a second
        auto start = std::chrono::steady_clock::now();
        while (!NoteManager::instance->checkFlag) {
            play.autoplayer.Tick();
            play.engine.Step(Frame);
        }
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        ratio = songSeconds / spent.count();
        state.counters["perfect"] = GameManager::instance ? GameManager::instance->Perfect() : 0;
    }
    state.counters["xRealTime"] = ratio;
}
BENCHMARK(AutoplayThreeMinuteHardChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
