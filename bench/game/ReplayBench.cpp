// A replay of a 3-minute hard chart played back through the play core: the check alone, as
// --replay does it after reading; from the packed file's bytes, as the server checks an
// upload; and the parts of the reading on their own (unpacking, reading the document).

#include <benchmark/benchmark.h>

#include <string>

#include "ThreeMinuteReplay.h"
#include "common/Gzip.h"
#include "game/play/ReplayCheck.h"

namespace {

const bench::ThreeMinuteReplay& Three() {
    static const bench::ThreeMinuteReplay fixture;
    return fixture;
}

void CheckThreeMinuteHardReplay(benchmark::State& state) {
    const bench::ThreeMinuteReplay& fixture = Three();
    bool matches = false;
    for (auto _ : state) {
        matches = play::ReplayCheck::Run(fixture.chart, fixture.replay).matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["events"] = static_cast<double>(fixture.replay.events.size());
    state.counters["matches"] = matches;
}

void ReadAndCheckThreeMinuteHardReplayFile(benchmark::State& state) {
    const bench::ThreeMinuteReplay& fixture = Three();
    bool matches = false;
    for (auto _ : state) {
        const play::ReplayReading reading = play::ReplayFormat::Read(fixture.file);
        matches = reading.replay && play::ReplayCheck::Run(fixture.chart, *reading.replay).matches;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["fileBytes"] = static_cast<double>(fixture.file.size());
    state.counters["matches"] = matches;
}

void UnpackThreeMinuteHardReplayFile(benchmark::State& state) {
    const bench::ThreeMinuteReplay& fixture = Three();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = Gzip::Unpack(fixture.file, play::ReplayFormat::MaxDocumentBytes)->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["documentBytes"] = static_cast<double>(bytes);
}

void ReadThreeMinuteHardReplayDocument(benchmark::State& state) {
    const std::string document = play::ReplayFormat::Json(Three().replay);
    std::size_t events = 0;
    for (auto _ : state) {
        events = play::ReplayFormat::Read(document).replay->events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
}

BENCHMARK(CheckThreeMinuteHardReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndCheckThreeMinuteHardReplayFile)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackThreeMinuteHardReplayFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadThreeMinuteHardReplayDocument)->Unit(benchmark::kMillisecond);

}  // namespace
