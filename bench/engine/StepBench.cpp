// Cost of one frame with many objects that each have an updating component.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override {
        // The turn is scaled by deltaTime, so the speed does not depend on the frame rate: at a
        // deltaTime of 1/60 a frame adds 1.5 to z.
        transform().localEulerAngles.z +=
            90 * static_cast<float>(engine::Engine::Current().GetTime().deltaTime);
    }
};

void StepWithUpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    engine::GameObject& root = engine.CreateObject("root");
    for (int i = 0; i < count; ++i)
        engine.CreateObject("note" + std::to_string(i), &root).AddComponent<Spinner>();
    // One step before the timed loop keeps any first-frame work on the new components out of the
    // figures.
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(StepWithUpdatingObjects)->Arg(1000);

void FindByNameAmongObjects(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("Canvas");
    for (int i = 0; i < 1000; ++i) engine.CreateObject("cell" + std::to_string(i), &root);
    // The name is that of the last object created, so a search in creation order passes every
    // other cell first.
    for (auto _ : state) benchmark::DoNotOptimize(engine.Find("cell999"));
}
BENCHMARK(FindByNameAmongObjects);

}  // namespace
