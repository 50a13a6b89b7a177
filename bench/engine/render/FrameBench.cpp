// The cost of one headless frame (update, world pass, UI, software rendering) with 1,000
// boxes moving along lanes in front of a perspective camera.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/MediaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

// Fills a headless engine with boxes that set their own depth each frame, then times single engine
// steps over them. The scene is built before the timed loop, so setup stays out of the figure. A
// box's depth follows from engine time and its phase alone, with nothing carried from frame to
// frame.
class Wander : public engine::Component {
public:
    explicit Wander(float phase) : phase(phase) {}
    void Update() override {
        const float time = static_cast<float>(gameObject().GetEngine().GetTime().time);
        // At time 0 box 1 stands at 37 and box 2 at 74 mod 60 = 14; a 1/60 s step adds a third of
        // a unit.
        transform().localPosition.z = std::fmod(phase * 37 + time * 20, 60.0f);
    }

private:
    float phase;
};

void OneFrameWithMovingBoxes(benchmark::State& state) {
    engine::Engine engine;
    auto renderer = engine::Renderer::Create({.headless = true, .width = 540, .height = 960});
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    // Declared after the engine and renderer it is given, so it is destroyed before both.
    engine::MediaLayer media(engine, renderer.get(), nullptr);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().localPosition = {0, 5, -9};
    cameraObject.transform().localEulerAngles = {15, 0, 0};
    cameraObject.AddComponent<engine::Camera>();
    const int boxes = static_cast<int>(state.range(0));
    for (int i = 0; i < boxes; ++i) {
        engine::GameObject& box = engine.CreateObject("box");
        box.transform().localPosition = {-3.0f + 2.0f * static_cast<float>(i % 4), 0.3f, 0};
        box.transform().localScale = {1.6f, 0.6f, 1};
        box.AddComponent<engine::MeshRenderer>().material->color = {0.9f, 0.3f, 0.3f, 1};
        box.AddComponent<Wander>(static_cast<float>(i));
    }
    for (auto _ : state) engine.Step(1.0 / 60);
    // Items are boxes, so the reported rate is frames per second times the box count.
    state.SetItemsProcessed(state.iterations() * boxes);
}
BENCHMARK(OneFrameWithMovingBoxes)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
