// A replay of a 3-minute hard chart (5.5 notes a second, a tenth holds, a seventh flicks) played
// back through the play core: the check alone, as --replay does it, and from the packed
// file's bytes, as the server checks an upload.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "game/play/Autoplay.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace {

std::string ThreeMinuteChartText() {
    std::mt19937 random(42);
    std::string rows;
    // 120 bpm: a beat is 500 ms, so a hold of one beat lasts as long.
    for (double at = 3000; at < 178000; at += 1000 / 5.5) {
        const unsigned kind = random() % 70;
        const int type = kind < 7 ? 3 : kind < 17 ? 2 : 1;
        rows += (rows.empty() ? "[" : ",[") + std::to_string(at) + "," + std::to_string(1 + random() % 4) +
                "," + std::to_string(type) + (type == 3 ? ",1]" : ",0]");
    }
    return R"({"song":{"bpm":120,"time":180,"difficulty":"hard","noteList":[)" + rows + "]}}";
}

struct Fixture {
    play::PlayChart chart = *play::PlayChart::FromJson(ThreeMinuteChartText());
    play::Replay replay;
    std::string file;

    Fixture() {
        replay.chart.hash = chart.chart.hash;
        replay.chart.songId = "bench";
        // Its holds overlap later notes: the autoplayer lets some go early, and must not run out of life.
        replay.life = 1000;
        play::Scoreboard board(replay.life);
        chart.SetUp(board);
        play::PlaySession session(chart.chart, {}, board);
        play::HeadlessPlay::Run(session, play::Autoplay::Events(session));
        for (const play::TakenInput& input : session.Inputs())
            replay.events.push_back(
                {input.event.time * 1000, input.event.lane, input.event.kind, input.outcome});
        replay.endMs = session.JudgedUpTo() * 1000;
        replay.figures = play::ReplayFigures::Of(board, true);
        file = play::ReplayFormat::File(replay);
    }
};

const Fixture& Three() {
    static const Fixture fixture;
    return fixture;
}

void CheckThreeMinuteHardReplay(benchmark::State& state) {
    const Fixture& fixture = Three();
    bool matches = false;
    for (auto _ : state) {
        matches = play::ReplayCheck::Run(fixture.chart, fixture.replay).matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["events"] = static_cast<double>(fixture.replay.events.size());
    state.counters["matches"] = matches;
}

void ReadAndCheckThreeMinuteHardReplayFile(benchmark::State& state) {
    const Fixture& fixture = Three();
    bool matches = false;
    for (auto _ : state) {
        const play::ReplayReading reading = play::ReplayFormat::Read(fixture.file);
        matches = reading.replay && play::ReplayCheck::Run(fixture.chart, *reading.replay).matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["fileBytes"] = static_cast<double>(fixture.file.size());
    state.counters["matches"] = matches;
}

BENCHMARK(CheckThreeMinuteHardReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndCheckThreeMinuteHardReplayFile)->Unit(benchmark::kMillisecond);

}  // namespace
