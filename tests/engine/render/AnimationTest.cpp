/*
 * Moves skeleton tracks, animator states and particle effects through the engine's own loop in 0.1
 * s frames and checks when they complete. The fixture registers three animations of known length,
 * and a listener on the skeleton's own complete event appends the name of an entry that completes
 * to log. A test sets up its playback, lets Run move time on, then compares log or the component's
 * state with what those lengths predict. Time stands still between calls to Run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/platform/MediaLayer.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/SkeletonAnimation.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        skeleton = &engine.CreateObject("animation_gameover").AddComponent<SkeletonAnimation>();
        skeleton->AddAnimationData("animation", 1.0f);
        skeleton->AddAnimationData("animation2", 0.5f);
        skeleton->AddAnimationData("idle", 0.3f);
        skeleton->complete.AddListener([this](TrackEntry& entry) { log.push_back(entry.animation); });
    }
    // Frames of 0.1 s through the engine loop.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(0.1);
    }

    Engine engine;
    MediaLayer media{engine, nullptr, nullptr};
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationTest, QueuedAnimationsPlayInTurnAndReportCompletion) {
    skeleton->ClearTracks();
    auto first = skeleton->AddAnimation(0, "animation", false, 0);
    int firstDone = 0;
    first->complete.AddListener([&] { ++firstDone; });
    // The delay counts from the end of "animation", so this one starts at 1.0 + 0.2 = 1.2 s.
    skeleton->AddAnimation(0, "animation2", false, 0.2f);
    Run(9);
    EXPECT_TRUE(log.empty());
    Run(2);  // 1.1 s
    EXPECT_THAT(log, ElementsAre("animation"));
    // Already current at 1.1 s, while its delay is still running.
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "animation2");
    Run(6);  // 1.7 s: "animation2" ran from 1.2 s for 0.5 s
    EXPECT_THAT(log, ElementsAre("animation", "animation2"));
    EXPECT_EQ(firstDone, 1);
    Run(10);  // a finished animation holds its end and completes once
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "animation2");
}

TEST_F(AnimationTest, LoopsCompleteEveryRunAndSetAnimationReplacesTheTrack) {
    skeleton->SetAnimation(1, "idle", true);
    skeleton->AddAnimation(1, "animation2", false, 0);  // waits behind the loop
    skeleton->SetAnimation(1, "idle", true);            // drops the queue
    // One second holds three runs of 0.3 s, ending at 0.3, 0.6 and 0.9 s; the exact match also
    // shows that "animation2" has left the queue.
    Run(10);
    EXPECT_THAT(log, ElementsAre("idle", "idle", "idle"));
    // Clearing stops the loop without a completion, so the log keeps its three names.
    skeleton->ClearTracks();
    Run(10);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(skeleton->GetCurrent(1), nullptr);
}

TEST_F(AnimationTest, ListenersMayQueueOrClearFromACompletion) {
    auto entry = skeleton->SetAnimation(0, "animation2", false);
    entry->complete.AddListener([this] { skeleton->AddAnimation(0, "idle", false, 0); });
    skeleton->complete.AddListener([this](TrackEntry& done) {
        if (done.animation == "idle") skeleton->ClearTracks();
    });
    // 0.5 s and then 0.3 s end by about 0.8 s, so 1.2 s covers both completions and the clearing
    // done inside the second.
    Run(12);
    EXPECT_THAT(log, ElementsAre("animation2", "idle"));
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
}

TEST_F(AnimationTest, UnknownAnimationIsLoggedAndCompletesAtOnce) {
    LogCapture captured;
    skeleton->SetAnimation(0, "missing", false);
    Run(1);
    EXPECT_THAT(log, ElementsAre("missing"));
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_NE(captured.errors[0].find("no animation \"missing\""), std::string::npos);
}

TEST_F(AnimationTest, AnimatorRunsTheEndEventOnceAtTheEndOfTheState) {
    auto& animator = engine.CreateObject("animation_completed").AddComponent<Animator>();
    int ended = 0;
    // 0.45 s lies between two frames: four reach 0.4 s and the fifth passes the end at 0.5 s, so
    // rounding cannot shift the result.
    animator.AddState("Play", 0.45f, [&] { ++ended; });
    std::vector<std::string> states;
    animator.stateEnded.AddListener([&](const std::string& state) { states.push_back(state); });
    animator.Play("Play");
    Run(4);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(animator.NormalizedTime(), 0.4f / 0.45f, 1e-4f);
    Run(1);
    Run(5);
    EXPECT_EQ(ended, 1);
    EXPECT_THAT(states, ElementsAre("Play"));
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimationTest, ParticleBurstPlaysChildrenAndFadesAway) {
    GameObject& effectObject = engine.CreateObject("clickEffect");
    auto& effect = effectObject.AddComponent<ParticleEffect>();
    auto& child = engine.CreateObject("Particle System (1)", &effectObject).AddComponent<ParticleEffect>();
    // Three frames, 0.3 s, leave the burst alive; the fourth, at 0.4 s, outlasts it.
    effect.lifetime = 0.35f;
    child.lifetime = 0.35f;
    effect.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 12u);
    Run(3);
    EXPECT_EQ(child.ParticleCount(), 12u);
    Run(1);
    EXPECT_EQ(effect.ParticleCount(), 0u);
    EXPECT_FALSE(effect.IsPlaying());

    effect.looping = true;
    effect.Play();
    // After 1.0 s the first burst is long past its 0.35 s, so particles still present were emitted
    // later.
    Run(10);
    EXPECT_GT(effect.ParticleCount(), 0u);
    effect.Stop();
    EXPECT_FALSE(child.IsPlaying());
    Run(4);
    EXPECT_EQ(effect.ParticleCount(), 0u);
}

}  // namespace
}  // namespace engine
