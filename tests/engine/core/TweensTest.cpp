// Tweens: progress over game or real time, completion, stop-and-restart on a target.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

// A minimal tween target: the tests tween alpha and read it back after each step.
class Faded : public Component {
public:
    float alpha = 1;
};

class TweensTest : public ::testing::Test {
protected:
    // Fades the component's alpha from its current value to `to`.
    Subscription Fade(Faded& target, float to, double duration, TweenOptions options = {}) {
        // Read once when the fade is made, so alpha must be set before calling Fade. Fading 1 to
        // 0, progress 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
        const float from = target.alpha;
        return engine.GetTweens().Start(
            target, duration, [&target, from, to](float t) { target.alpha = from + (to - from) * t; },
            std::move(options));
    }

    // Options whose completion counts into `completed`.
    static TweenOptions Counting(int& completed) {
        TweenOptions options;
        // Holds the counter by reference, so the caller's int has to outlive the tween.
        options.onComplete = [&completed] { ++completed; };
        return options;
    }

    Engine engine;
    // Both references point at objects made through engine, so they must stay declared after it.
    GameObject& object = engine.CreateObject("combo");
    Faded& faded = object.AddComponent<Faded>();
};

TEST_F(TweensTest, ProgressesFromTheNextFrameAndCompletesOnce) {
    int completed = 0;
    Subscription tween = Fade(faded, 0, 1.0, Counting(completed));
    EXPECT_FLOAT_EQ(faded.alpha, 1);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(faded.alpha, 0.75f);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 0.25f);
    // Takes the elapsed time to 1.25 of 1.0. Progress stops at 1, so alpha lands on 0 and not on
    // -0.25.
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    engine.Step(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, StopAndRestartOnTheSameTarget) {
    int firstCompleted = 0;
    Subscription first = Fade(faded, 0, 1.0, Counting(firstCompleted));
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 0.5f);

    // Opaque again, stop the running fade, start a new one.
    faded.alpha = 1;
    // Returns how many tweens it ended. It has to come before the new Fade, which has the same
    // target and would be killed too.
    EXPECT_EQ(KillTweens(faded), 1);
    Subscription second = Fade(faded, 0, 1.0);
    EXPECT_FALSE(first.IsActive());
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 0.5f);  // only the new fade moves it
    engine.Step(1.0);
    EXPECT_FLOAT_EQ(faded.alpha, 0);
    // The first fade would have reached its full second during these steps, so 0 shows that a
    // killed tween does not report completion.
    EXPECT_EQ(firstCompleted, 0);
    // The second fade has finished by now, and a finished tween is no longer there to kill.
    EXPECT_EQ(KillTweens(faded), 0);
}

TEST_F(TweensTest, KillLeavesOtherTargetsAlone) {
    Faded& other = engine.CreateObject("image").AddComponent<Faded>();
    Subscription a = Fade(faded, 0, 1.0);
    Subscription b = Fade(other, 0, 1.0);
    KillTweens(faded);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 1);
    EXPECT_FLOAT_EQ(other.alpha, 0.5f);
}

TEST_F(TweensTest, IgnoringTimeScaleRunsWhilePaused) {
    engine.SetTimeScale(0);
    Faded& paused = engine.CreateObject("other").AddComponent<Faded>();
    TweenOptions realTime;
    realTime.ignoreTimeScale = true;
    Subscription real = Fade(faded, 0, 1.0, realTime);
    Subscription game = Fade(paused, 0, 1.0);
    // Half a real second is half of the real-time fade, but no game time at all for the other one.
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(faded.alpha, 0.5f);
    EXPECT_FLOAT_EQ(paused.alpha, 1);
}

TEST_F(TweensTest, EndsWithItsTargetWithoutCompleting) {
    int completed = 0;
    Subscription tween = Fade(faded, 0, 1.0, Counting(completed));
    object.Destroy();
    engine.Step(0.5);  // applies once more, then the object goes
    // Would carry the fade past its 1.0 s, had it outlived its target.
    engine.Step(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST_F(TweensTest, ScaleTweenOnATransform) {
    object.transform().localScale = {1, 1, 1};
    // Halfway through 0.5 s, x is 1 + (3 - 1) * 0.5 = 2, while z runs from 1 to 1 and stays put.
    Subscription grow = TweenScale(object.transform(), {3, 3, 1}, 0.5);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 2);
    EXPECT_FLOAT_EQ(object.transform().localScale.z, 1);
    EXPECT_EQ(KillTweens(faded), 0);  // the scale's target is the object
    EXPECT_EQ(KillTweens(object), 1);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 2);
}

TEST_F(TweensTest, ZeroDurationAppliesTheEndOnTheNextFrame) {
    Subscription snap = Fade(faded, 0, 0);
    EXPECT_FLOAT_EQ(faded.alpha, 1);
    // No time passes and the duration is zero, yet the tween must count as finished instead of
    // dividing 0 by 0.
    engine.Step(0);
    EXPECT_FLOAT_EQ(faded.alpha, 0);
}

}  // namespace
}  // namespace engine::test
