// One-shot timers, intervals and per-frame streams under time scale 0 and 1.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

class TimersTest : public ::testing::Test {
protected:
    Engine engine;
    // Binds to the engine above, which must stay declared first because members initialise in
    // declaration order.
    Timers& timers = engine.GetTimers();
};

TEST_F(TimersTest, OneShotFiresOnceWhenItsGameTimeIsReached) {
    int fired = 0;
    Subscription timer = timers.After(1.0, [&] { ++fired; });
    engine.Step(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.IsActive());
    // 0.5 + 0.5 is exactly 1.0 in binary, so the timer fires on the very frame that reaches its
    // due time.
    engine.Step(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsActive());
    engine.Step(5);
    EXPECT_EQ(fired, 1);
}

TEST(TimersScaleTest, TimeScaleZeroHoldsGameTimersButNotRealOnes) {
    struct Case {
        bool ignoreTimeScale;
        int expected;
    };
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.ignoreTimeScale);
        Engine engine;
        engine.SetTimeScale(0);
        int fired = 0;
        Subscription timer = engine.GetTimers().After(
            1.0, [&] { ++fired; }, c.ignoreTimeScale);
        // Twenty steps of 0.1 take the real clock well past the 1.0 due time. Game time adds 0.1 *
        // 0 per step and stays exactly 0, while the unscaled sum carries rounding and needs the
        // tolerance.
        for (int i = 0; i < 20; ++i) engine.Step(0.1);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(engine.GetTime().time, 0);
        EXPECT_NEAR(engine.GetTime().unscaledTime, 2.0, 1e-9);
    }
}

TEST_F(TimersTest, TimeScaleStretchesGameTime) {
    engine.SetTimeScale(0.5f);
    int fired = 0;
    Subscription timer = timers.After(1.0, [&] { ++fired; });
    // At half speed this real second is only 0.5 s of game time, so the 1.0 s timer needs two such
    // steps.
    engine.Step(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(engine.GetTime().deltaTime, 0.5);
    engine.Step(1.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, IntervalCarriesItsOvershootSoItDoesNotDrift) {
    std::vector<double> firedAt;
    Subscription interval = timers.Every(1.0, [&] { firedAt.push_back(engine.GetTime().time); });
    // Frames of 0.375 s: due at 1, 2, 3, reached at 1.125, 2.25, 3.0; restarting the
    // period at each firing would give 1.125, 2.25, 3.375 instead.
    for (int i = 0; i < 10; ++i) engine.Step(0.375);
    // Exact comparison works because 0.375 is 3/8 and its sums do not round. Ten frames end at
    // 3.75, short of the next due time, 4.
    EXPECT_EQ(firedAt, (std::vector<double>{1.125, 2.25, 3.0}));

    // A long frame fires once for each period it covers (due 4, 5 and 6).
    engine.Step(2.5);
    EXPECT_EQ(firedAt.size(), 6u);
    interval.Dispose();
    engine.Step(5);
    EXPECT_EQ(firedAt.size(), 6u);
}

TEST_F(TimersTest, EveryFrameRunsFromTheNextFrameUntilDisposed) {
    int frames = 0;
    Subscription stream = timers.EveryFrame([&] { ++frames; });
    EXPECT_EQ(frames, 0);
    engine.SetTimeScale(0);  // per-frame streams run on paused frames too
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(frames, 2);
    stream.Dispose();
    EXPECT_FALSE(stream.IsActive());
    engine.Step(0.016);
    EXPECT_EQ(frames, 2);
}

TEST_F(TimersTest, DroppingTheSubscriptionDoesNotCancel) {
    int fired = 0;
    {
        // The handle dies at the closing brace, before any step. Ending a timer early takes an
        // explicit Dispose, as in the interval test.
        Subscription ignored = timers.After(0.1, [&] { ++fired; });
    }
    engine.Step(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, ZeroDelayWaitsForTheNextFrame) {
    int fired = 0;
    // Moves the clock off zero, so the zero-delay timer is already due at the time it is made and
    // still has to wait.
    engine.Step(0.1);
    Subscription timer = timers.After(0, [&] {
        ++fired;
        // Made while timers run: also waits for the next frame.
        Subscription nested = timers.After(0, [&] { ++fired; });
    });
    EXPECT_EQ(fired, 0);
    engine.Step(0.1);
    EXPECT_EQ(fired, 1);
    engine.Step(0.1);
    EXPECT_EQ(fired, 2);
}

class Ticker : public Component {
public:
    int ticks = 0;
    void Awake() override {
        Subscription interval = Every(1.0, [this] { ++ticks; });
        Own(std::move(interval));
    }
};

TEST_F(TimersTest, ComponentTimersEndWithTheComponent) {
    GameObject& object = engine.CreateObject("ticker");
    Ticker& ticker = object.AddComponent<Ticker>();
    int afterFired = 0;
    Subscription after = ticker.After(3.0, [&] { ++afterFired; });
    // Shares its counter with the 3 s timer and adds one per step, so the two steps below account
    // for the whole count of 2.
    Subscription stream = ticker.EveryFrame([&] { ++afterFired; });
    engine.Step(1.0);
    EXPECT_EQ(ticker.ticks, 1);
    object.Destroy();
    engine.Step(1.0);  // still fires this frame: destroy is at the frame's end
    EXPECT_EQ(afterFired, 2);
    // Takes the clock to 7.0, past the timer's due time of 3.0; an unchanged count shows that
    // neither callback ran again.
    engine.Step(5.0);
    EXPECT_EQ(afterFired, 2);
    EXPECT_FALSE(after.IsActive());
    EXPECT_FALSE(stream.IsActive());
    // Covers the interval started in Awake as well, which the test holds no handle to.
    EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
}  // namespace engine::test
