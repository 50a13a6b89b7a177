// A play with no scene: a PlaySession fed by the autoplayer's inputs, frame by frame at
// 60 fps, for a 3-minute hard chart (5.5 notes a second, a tenth of them holds, a seventh
// flicks) and for the longest shipped hard chart.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/play/Autoplay.h"
#include "game/play/JsonChartReader.h"

namespace {

// Takes a generated or shipped chart, has the autoplay work out its input events once, then times
// replaying those events into a fresh session and scoreboard. Both benchmarks share that path and
// differ only in their chart. Making the chart and the events stays outside the timed loop.
play::Chart ThreeMinuteChart() {
    std::mt19937 random(42);
    play::Chart chart;
    chart.info.difficulty = "hard";
    chart.lengthMs = 180000;
    // Steps of about 181.8 ms give 963 notes, the last near 177,909 ms, so even a 500 ms hold
    // there ends before lengthMs.
    for (double at = 3000; at < 178000; at += 1000 / 5.5) {
        const int lane = 1 + static_cast<int>(random() % 4);
        const unsigned kind = random() % 70;
        // Of the 70 values, 0 to 6 give a hold and 7 to 16 a flick; the other 53 are taps.
        if (kind < 7)
            chart.notes.push_back({at, lane, play::NoteKind::Hold, at + 500});
        else if (kind < 17)
            chart.notes.push_back({at, lane, play::NoteKind::Flick, at});
        else
            chart.notes.push_back({at, lane, play::NoteKind::Tap, at});
    }
    return chart;
}

play::Chart LongestShippedHardChart() {
    play::Chart longest;
    for (const auto& entry : std::filesystem::directory_iterator(FOURBEAT_ASSETS "/StreamingAssets/Chart")) {
        if (entry.path().filename().string().find("-hard.json") == std::string::npos) continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        play::Chart chart = play::JsonChartReader::Read(text.str()).chart;
        // Strictly longer, so the first of equally long charts stays.
        if (chart.lengthMs > longest.lengthMs) longest = std::move(chart);
    }
    return longest;
}

void Autoplayed(benchmark::State& state, const play::Chart& chart) {
    std::vector<play::InputEvent> events;
    {
        play::Scoreboard board;
        // Uses a scoreboard that ends with this block, so the timed runs share no score with it.
        events = play::Autoplay::Events(play::PlaySession(chart, {}, board));
    }
    int perfect = 0;
    for (auto _ : state) {
        play::Scoreboard board;
        board.NoteCount(static_cast<int>(chart.notes.size()));
        play::PlaySession session(chart, {}, board);
        play::HeadlessPlay::Run(session, events);
        perfect = board.Perfect();
        benchmark::DoNotOptimize(perfect);
    }
    state.counters["notes"] = static_cast<double>(chart.notes.size());
    state.counters["perfect"] = perfect;
    state.counters["seconds"] = chart.lengthMs / 1000;
}

void ThreeMinuteHardChart(benchmark::State& state) {
    // Static because the library may call this function several times while settling the iteration
    // count; only the first call builds the chart.
    static const play::Chart chart = ThreeMinuteChart();
    Autoplayed(state, chart);
}

void LongestShippedHard(benchmark::State& state) {
    static const play::Chart chart = LongestShippedHardChart();
    Autoplayed(state, chart);
}

BENCHMARK(ThreeMinuteHardChart)->Unit(benchmark::kMillisecond);
BENCHMARK(LongestShippedHard)->Unit(benchmark::kMillisecond);

}  // namespace
