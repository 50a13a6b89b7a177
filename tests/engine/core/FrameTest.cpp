// The order of a frame's steps as seen by hooks, components, timers and routines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

// Pins the order of work inside one Engine::Step by letting each participant append a word to one
// shared trace. An updater component, a routine, a timer, a posted work item and one hook per
// phase write to it, so the finished vector is the order itself. A second test reads the time
// sample handed to a hook and checks that a disposed hook is no longer called.
class Updater : public Component {
public:
    explicit Updater(Trace& trace) : trace(trace) {}
    void Update() override { trace.push_back("update"); }

private:
    Trace& trace;
};

Routine Resumes(Trace& trace) {
    for (;;) {
        // The wait comes before the first push, so starting the routine leaves no entry; each
        // later frame adds one.
        co_await NextFrame();
        trace.push_back("routine");
    }
}

TEST(FrameTest, StepsRunInTheDocumentedOrder) {
    Engine engine;
    Trace trace;
    std::vector<Subscription> hooks;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Render, "render"},       {FramePhase::Input, "input"},
        {FramePhase::WorkQueue, "work hook"}, {FramePhase::Http, "http"},
        {FramePhase::Timers, "timers hook"},  {FramePhase::Update, "motion"},
        {FramePhase::Triggers, "triggers"},   {FramePhase::Animation, "animation"},
        {FramePhase::Cleanup, "cleanup"},
    };
    // Render is registered first and the rest out of step with the frame, so the expected order
    // can only come from the phase.
    for (auto [phase, name] : phases)
        hooks.push_back(engine.AddFrameHook(
            phase, [&trace, name = std::string(name)](const Time&) { trace.push_back(name); }));
    GameObject& object = engine.CreateObject("o");
    Updater& updater = object.AddComponent<Updater>(trace);
    Subscription routine = updater.StartRoutine(Resumes(trace));
    Subscription timer = engine.GetTimers().EveryFrame([&] { trace.push_back("timer"); });
    // Whatever the first frame adds is cleared, so the measured frame starts from an empty trace.
    engine.Step(0);
    trace.clear();

    engine.GetWorkQueue().Post([&] { trace.push_back("work"); });
    engine.Step(0.016);
    EXPECT_THAT(trace, ElementsAre("input", "work", "work hook", "http", "timer", "routine", "timers hook",
                                   "update", "motion", "triggers", "animation", "cleanup", "render"));

    trace.clear();
    // Posted work runs once, so 13 entries become 12.
    hooks.clear();  // dropping a subscription keeps the hook
    engine.Step(0.016);
    EXPECT_EQ(trace.size(), 12u);  // everything but the posted work
}

TEST(FrameTest, TimeSampleAndDisposedHooks) {
    Engine engine;
    engine.SetTargetFrameRate(30);
    int calls = 0;
    double seenDelta = -1;
    Subscription hook = engine.AddFrameHook(FramePhase::Render, [&](const Time& time) {
        ++calls;
        seenDelta = time.deltaTime;
    });
    engine.SetTimeScale(2);
    // At scale 2 a step of 0.25 gives a delta of 0.5, while unscaledTime keeps the 0.25.
    engine.Step(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(seenDelta, 0.5);
    const Time& time = engine.GetTime();
    EXPECT_EQ(time.frameCount, 1u);
    EXPECT_DOUBLE_EQ(time.time, 0.5);
    EXPECT_DOUBLE_EQ(time.unscaledTime, 0.25);
    EXPECT_EQ(time.targetFrameRate, 30);
    hook.Dispose();
    engine.Step(0.25);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
