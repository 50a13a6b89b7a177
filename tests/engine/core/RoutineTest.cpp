// Resumable routines: waits on game and real time, frames, conditions, HTTP transfers,
// nesting, and stopping with their component.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/HttpAwait.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

// Adds nothing to Component; it only gives the tests something to start routines on and stop them
// through.
class Host : public Component {};

// Notes its destruction, to see when a routine's frame goes.
struct FrameGuard {
    Trace& trace;
    ~FrameGuard() { trace.push_back("frame destroyed"); }
};

class RoutineTest : public ::testing::Test {
protected:
    Trace trace;  // outlives the engine, whose teardown destroys routine frames
    Engine engine;
    // Initialised after `engine`, by declaration order. The reference must not be used once a test
    // has had the object destroyed.
    Host& host = engine.CreateObject("host").AddComponent<Host>();
};

// The awaited value is how far past the due time the routine resumed. `trace` is held by reference
// in the coroutine's frame, so it must outlive that frame.
Routine WaitGame(Trace& trace, double seconds) {
    trace.push_back("begin");
    double late = co_await WaitSeconds(seconds);
    trace.push_back("game " + std::to_string(late));
}

Routine WaitReal(Trace& trace, double seconds) {
    co_await WaitRealSeconds(seconds);
    trace.push_back("real");
}

// The steps add up to 1.25 s against a wait of 1.0, so the overshoot is 0.25. These values are
// exact in binary, which lets the test compare the printed text.
TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndReportsTheOvershoot) {
    Subscription routine = host.StartRoutine(WaitGame(trace, 1.0));
    EXPECT_THAT(trace, ElementsAre("begin"));
    EXPECT_TRUE(routine.IsActive());
    engine.Step(0.75);
    engine.Step(0.5);
    EXPECT_THAT(trace, ElementsAre("begin", "game 0.250000"));
    EXPECT_FALSE(routine.IsActive());
}

// Eight steps of 0.25 s make 2 s of real time. At scale 0 the game clock stands still and only the
// real wait ends; at scale 1 both fall due on the fourth step and resume in the order they were
// started.
TEST(RoutineScaleTest, GameWaitsHoldAtTimeScaleZeroRealWaitsRunOn) {
    for (float scale : {0.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        Trace trace;
        Engine engine;
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        engine.SetTimeScale(scale);
        Subscription game = host.StartRoutine(WaitGame(trace, 1.0));
        Subscription real = host.StartRoutine(WaitReal(trace, 1.0));
        for (int i = 0; i < 8; ++i) engine.Step(0.25);
        if (scale == 0)
            EXPECT_THAT(trace, ElementsAre("begin", "real"));
        else
            EXPECT_THAT(trace, ElementsAre("begin", "game 0.000000", "real"));
    }
}

// `flag` has to be a reference: a copy in the frame would stay false and the wait would never end.
Routine Frames(Trace& trace, const bool& flag) {
    co_await NextFrame();
    trace.push_back("next frame");
    co_await WaitUntil([&] { return flag; });
    trace.push_back("condition");
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    bool flag = false;
    Subscription routine = host.StartRoutine(Frames(trace, flag));
    EXPECT_TRUE(trace.empty());  // never resumes in the frame it waited in
    // A step of zero seconds still counts as a frame, so frame and condition waits can be driven
    // without moving time.
    engine.Step(0);
    EXPECT_THAT(trace, ElementsAre("next frame"));
    engine.Step(0);
    engine.Step(0);
    EXPECT_EQ(trace.size(), 1u);
    flag = true;
    engine.Step(0);
    EXPECT_THAT(trace, ElementsAre("next frame", "condition"));
}

Routine Child(Trace& trace) {
    trace.push_back("child begins");
    co_await WaitSeconds(1);
    trace.push_back("child ends");
}

// Each child runs up to its own wait inside the parent's co_await, and the parent resumes in the
// same step in which the child ends.
Routine Parent(Trace& trace) {
    trace.push_back("parent begins");
    co_await Child(trace);
    trace.push_back("parent continues");
    co_await Child(trace);
    trace.push_back("parent ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    Subscription routine = host.StartRoutine(Parent(trace));
    EXPECT_THAT(trace, ElementsAre("parent begins", "child begins"));
    engine.Step(1);
    // One step carries the chain from the first child's end through the parent and into the second
    // child. That child's second counts from here, so it takes another full step.
    EXPECT_THAT(trace, ElementsAre("parent begins", "child begins", "child ends", "parent continues",
                                   "child begins"));
    engine.Step(1);
    EXPECT_EQ(trace.back(), "parent ends");
    EXPECT_FALSE(routine.IsActive());
}

// The loop has no exit, so the guard's line can only come from the frame being destroyed, not from
// the routine finishing.
Routine Guarded(Trace& trace) {
    FrameGuard guard{trace};
    for (;;) {
        co_await NextFrame();
        trace.push_back("tick");
    }
}

// Puts the guard one level down, so that destroying the outer routine must also reach the frame it
// awaits.
Routine GuardedChild(Trace& trace) {
    co_await Guarded(trace);
}

TEST_F(RoutineTest, DestroyingTheComponentDestroysTheFrame) {
    Subscription routine = host.StartRoutine(GuardedChild(trace));
    engine.Step(0);
    host.gameObject().Destroy();
    engine.Step(0);  // runs once more: the destroy is at the frame's end
    EXPECT_THAT(trace, ElementsAre("tick", "tick", "frame destroyed"));
    EXPECT_FALSE(routine.IsActive());
    engine.Step(0);
    EXPECT_EQ(trace.size(), 3u);
    // The ended routine must also leave the engine's list, not merely stop ticking.
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllAndDisposeEndRoutines) {
    Subscription first = host.StartRoutine(Guarded(trace));
    Subscription second = host.StartRoutine(Guarded(trace));
    host.StopAllRoutines();
    // No step has run yet, so stopping destroys waiting frames at once rather than on the next
    // frame.
    EXPECT_THAT(trace, ElementsAre("frame destroyed", "frame destroyed"));
    EXPECT_FALSE(first.IsActive());

    trace.clear();
    Subscription third = host.StartRoutine(Guarded(trace));
    host.StopRoutine(third);
    // A step after the stop shows that the routine is no longer resumed: a surviving one would add
    // a tick.
    engine.Step(0);
    EXPECT_THAT(trace, ElementsAre("frame destroyed"));
}

// Stops its own component's routines from inside one of them.
Routine StopsItself(Host& host, Trace& trace) {
    FrameGuard guard{trace};
    co_await NextFrame();
    // The frame is still executing here, so it cannot be destroyed yet. The code runs on to the
    // next co_await, where the frame goes and the line after it is never reached.
    host.StopAllRoutines();
    trace.push_back("after stop");
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWait) {
    Subscription routine = host.StartRoutine(StopsItself(host, trace));
    engine.Step(0);
    EXPECT_THAT(trace, ElementsAre("after stop", "frame destroyed"));
    engine.Step(0);
    EXPECT_EQ(trace.size(), 2u);
}

Routine SamplesTime(std::vector<double>& seen) {
    co_await WaitSeconds(0.5);
    seen.push_back(Engine::Current().GetTime().time);
}

TEST_F(RoutineTest, EveryRoutineOfAFrameSeesTheSameTime) {
    std::vector<double> seen;
    Subscription a = host.StartRoutine(SamplesTime(seen));
    engine.Step(0.2);
    Subscription b = host.StartRoutine(SamplesTime(seen));
    // The waits are due at 0.5 and 0.7, and this step moves the clock to 1.2. Both routines must
    // read 1.2, not their own due times.
    engine.Step(1.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], engine.GetTime().time);
    EXPECT_EQ(seen[1], engine.GetTime().time);
}

Routine Fetch(HttpClient& http, Trace& trace) {
    HttpRequest request;
    request.url = "file:///SongLib/songLib.json";
    HttpResponse response = co_await http.Send(request);
    trace.push_back(std::to_string(response.status) + " " + response.body);
}

TEST(RoutineHttpTest, AwaitingATransferResumesInTheFrameItCompletes) {
    Services services;
    auto http = std::make_unique<FakeHttpClient>();
    // Moving the unique_ptr leaves the client where it is, so this reference stays good after the
    // engine's services take ownership.
    FakeHttpClient& client = *http;
    services.http = std::move(http);
    Trace trace;
    Engine engine;
    GetServices(engine) = std::move(services);
    Host& host = engine.CreateObject("DataLoadManager").AddComponent<Host>();

    Subscription routine = host.StartRoutine(Fetch(*engine::GetServices(engine).http, trace));
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_TRUE(trace.empty());
    // The request goes out once, however many frames the routine spends waiting for its answer.
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.Request(0).url, "file:///SongLib/songLib.json");
    client.AnswerOk(0, "{\"songs\":[]}");
    engine.Step(0.1);
    EXPECT_THAT(trace, ElementsAre("200 {\"songs\":[]}"));
}

Routine AwaitsNothing(Trace& trace) {
    // A null transfer yields a failed response without suspending, which is why the test finds the
    // trace filled before any step.
    HttpResponse response = co_await std::shared_ptr<HttpTransfer>();
    trace.push_back(response.Ok() ? "ok" : "failed");
}

// Waiting a frame first makes the exception arise inside Step rather than inside StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad chart");
}

TEST_F(RoutineTest, MisuseIsLoggedAndTheRoutineEnds) {
    LogCapture log;
    Subscription nothing = host.StartRoutine(AwaitsNothing(trace));
    EXPECT_THAT(trace, ElementsAre("failed"));
    Subscription throws = host.StartRoutine(Throws());
    engine.Step(0);
    EXPECT_FALSE(throws.IsActive());
    // The first error comes from the null transfer and the second from the exception, which has to
    // end its routine without escaping Step.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("bad chart"), std::string::npos);
    // A default-constructed Routine has no coroutine to run, so starting it gives an inactive
    // subscription.
    EXPECT_FALSE(host.StartRoutine(Routine()).IsActive());
}

}  // namespace
}  // namespace engine::test
