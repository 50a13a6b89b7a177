// The application-quit event: once, in order, before any object goes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Checks that quit listeners run once, in the order they were added, and before the engine
// disables and destroys its objects. Either a call to Quit or the destruction of the engine raises
// the event. Listeners and the Recorder write to one list, which shows their relative order.
TEST(QuitTest, ListenersRunOnceInOrderWhileObjectsStillExist) {
    Calls calls;
    // The optional lets the test end the engine at a chosen point while the list lives on.
    std::optional<Engine> engine(std::in_place);
    engine->CreateObject("kept").AddComponent<Recorder>(calls);
    calls.clear();
    Subscription first = engine->AddQuitListener([&] { calls.push_back("first"); });
    Subscription gone = engine->AddQuitListener([&] { calls.push_back("disposed"); });
    Subscription second = engine->AddQuitListener([&] { calls.push_back("second"); });
    gone.Dispose();

    EXPECT_FALSE(engine->QuitRequested());
    engine->Quit();
    engine->Quit();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_TRUE(engine->QuitRequested());  // the app's loop ends after this frame
    engine.reset();
    EXPECT_THAT(calls, ElementsAre("first", "second", "kept.OnDisable", "kept.OnDestroy"));
}

TEST(QuitTest, DestroyingTheEngineRaisesItBeforeTheObjectsGo) {
    Calls calls;
    {
        Engine engine;
        engine.CreateObject("kept").AddComponent<Recorder>(calls);
        calls.clear();
        // The returned subscription is dropped at once and the listener still runs; it takes
        // Dispose to remove one.
        engine.AddQuitListener([&] { calls.push_back("quit"); });
    }
    EXPECT_THAT(calls, ElementsAre("quit", "kept.OnDisable", "kept.OnDestroy"));
}

}  // namespace
}  // namespace engine::test
