// The services drive themselves through the engine's frame: the audio clock is sampled
// before input, the sign-in and HTTP are polled at the HTTP step, and every object goes
// before them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "FakeSocialSignIn.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/MemoryPreferences.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

// Writes to the trace and then still does the fake's own polling, so it stays a working client.
class TracedHttp : public FakeHttpClient {
public:
    explicit TracedHttp(Trace& trace) : trace(trace) {}
    void Poll() override {
        trace.push_back("http");
        FakeHttpClient::Poll();
    }

private:
    Trace& trace;
};

// Replaces the fake's polling entirely and only records when it was called.
class TracedSignIn : public FakeSocialSignIn {
public:
    explicit TracedSignIn(Trace& trace) : trace(trace) {}
    void Poll() override { trace.push_back("sign-in"); }

private:
    Trace& trace;
};

TEST(ServicesTest, ServicesGivenAfterTheHooksStillRunAtTheirSteps) {
    Engine engine;
    Trace trace;
    // Reads the clock from inside the input step, so it shows whether the audio was sampled
    // earlier in the same frame. The hook uses audio without a check, so audio must be set before
    // the first Step.
    Subscription input = engine.AddFrameHook(FramePhase::Input, [&](const Time&) {
        trace.push_back("input at " + std::to_string(GetServices(engine).audio->ClockTime()));
    });
    Subscription work =
        engine.AddFrameHook(FramePhase::WorkQueue, [&](const Time&) { trace.push_back("work"); });
    GetServices(engine).audio = std::make_unique<Audio>(Audio::Output::Null);
    GetServices(engine).http = std::make_unique<TracedHttp>(trace);
    GetServices(engine).social = std::make_unique<TracedSignIn>(trace);
    Subscription timers =
        engine.AddFrameHook(FramePhase::Timers, [&](const Time&) { trace.push_back("timers"); });

    // The null output has no device, and its clock reads the 0.5 s of this step.
    engine.Step(0.5);
    EXPECT_THAT(trace, ElementsAre("input at 0.500000", "work", "sign-in", "http", "timers"));
}

// Looks the services up while its object is being destroyed, without naming an engine, and stores
// whether the preferences were still there.
class ReadsPreferencesWhenDestroyed : public Component {
public:
    explicit ReadsPreferencesWhenDestroyed(bool& found) : found(found) {}
    void OnDestroy() override { found = GetServices().preferences != nullptr; }

private:
    bool& found;
};

TEST(ServicesTest, EveryObjectGoesBeforeTheServices) {
    // Declared outside the block, because the component writes to it while the engine is being
    // destroyed at the closing brace. Had the services gone first, it would stay false.
    bool found = false;
    {
        Engine engine;
        GetServices(engine).preferences = std::make_unique<MemoryPreferences>();
        engine.CreateObject("keeper").AddComponent<ReadsPreferencesWhenDestroyed>(found);
        engine.Step(0.016);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace engine::test
