// Cost of starting many routines in one frame, some finishing at once and some waiting: a
// catalogue of many entries starts three downloads each.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

engine::Routine Waits() {
    engine::NextFrame nextFrame;
    co_await nextFrame;
}

engine::Routine EndsAtOnce() {
    co_return;
}

class Starter : public engine::Component {};

void StartRoutinesInOneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Engine engine;
        auto& starter = engine.CreateObject("starter").AddComponent<Starter>();
        for (int i = 0; i < count; ++i) starter.StartRoutine(i % 2 ? Waits() : EndsAtOnce());
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(StartRoutinesInOneFrame)->Arg(1000)->Arg(30000);

}  // namespace
