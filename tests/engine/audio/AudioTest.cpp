/*
 * Steps an Audio object on the null output with BeginFrame, so clock time moves by the seconds
 * each test passes in. Sources start through Play or PlayScheduled, and IsPlaying, asked again
 * after more steps, shows whether a clip ran out, was held by a pause, or was dropped by Stop or a
 * scene load. Each test builds its own Audio, so no state carries over between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "TestSoundFiles.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

constexpr double Frame = 1.0 / 60;

// Two interleaved samples per frame at 48000 frames a second, so 0.1 s becomes 9600 floats.
std::shared_ptr<const AudioClip> SilentClip(double seconds) {
    return std::make_shared<const AudioClip>(
        AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * 48000) * 2, 0.0f)));
}

TEST(Audio, ClockFollowsTheFramesOnTheNullOutput) {
    Audio audio(Audio::Output::Null);
    EXPECT_EQ(audio.ClockTime(), 0.0);
    double before = 0;
    for (int i = 1; i <= 120; ++i) {
        audio.BeginFrame(Frame);
        ASSERT_GT(audio.ClockTime(), before);
        before = audio.ClockTime();
    }
    EXPECT_NEAR(audio.ClockTime(), 2.0, 1e-6);
}

// The answer is held between the last frame's sample and this one's: at about 1.0 s, asking for a
// whole second ago gives about 0.983, not 0.
TEST(Audio, ClockReachesBackToAMomentOfTheFrameAndNoFurther) {
    Audio audio(Audio::Output::Null);
    for (int i = 0; i < 60; ++i) audio.BeginFrame(Frame);
    const double now = audio.ClockTime();
    EXPECT_DOUBLE_EQ(audio.ClockTimeAgo(0), now);
    EXPECT_NEAR(audio.ClockTimeAgo(Frame / 4), now - Frame / 4, 1e-9);
    EXPECT_NEAR(audio.ClockTimeAgo(1.0), now - Frame, 1e-9) << "not before the last frame's sample";
    EXPECT_DOUBLE_EQ(audio.ClockTimeAgo(-1.0), now) << "not past this frame's";

    audio.SetPaused(true);
    audio.BeginFrame(Frame);
    EXPECT_DOUBLE_EQ(audio.ClockTimeAgo(Frame / 2), audio.ClockTime()) << "held under the pause";
}

TEST(Audio, PauseFreezesTheClockAndHoldsScheduledMusic) {
    Audio audio(Audio::Output::Null);
    for (int i = 0; i < 30; ++i) audio.BeginFrame(Frame);
    const double start = audio.ClockTime();
    const AudioSourceId music = audio.PlayScheduled(SilentClip(1.0), start);

    for (int i = 0; i < 30; ++i) audio.BeginFrame(Frame);  // half the clip played
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPaused());
    const double paused = audio.ClockTime();
    // These 300 frames last five seconds, far more than the half second the clip has left, so a
    // source that ran on under the pause would be over by the check below.
    for (int i = 0; i < 300; ++i) {
        audio.BeginFrame(Frame);
        ASSERT_EQ(audio.ClockTime(), paused);
    }
    EXPECT_TRUE(audio.IsPlaying(music));

    // Track time and music go on together: the clip ends as the track time reaches its length.
    audio.SetPaused(false);
    // The last pass finds the clip playing at 59 frames (0.983 s) and steps to 1.0. Stopping half
    // a frame short keeps rounding from adding a pass after the clip's end.
    while (audio.ClockTime() - start < 1.0 - Frame / 2) {
        ASSERT_TRUE(audio.IsPlaying(music));
        audio.BeginFrame(Frame);
    }
    audio.BeginFrame(Frame);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST(Audio, PlayAndStopSoundEffects) {
    Audio audio(Audio::Output::Null);
    const auto clip = SilentClip(0.1);
    const AudioSourceId first = audio.Play(clip);
    const AudioSourceId second = audio.Play(clip);
    EXPECT_NE(first, second);
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    // Seven frames are 0.117 s; six would land right on the clip's 0.1 s and leave the result to
    // rounding.
    for (int i = 0; i < 7; ++i) audio.BeginFrame(Frame);
    EXPECT_FALSE(audio.IsPlaying(second));
}

TEST(Audio, ASceneLoadStopsTheScenesSoundsAndKeepsThePersistentOnes) {
    Services services;
    services.audio = std::make_unique<Audio>(Audio::Output::Null);
    // Taken before the move below, which hands over the pointer but leaves the Audio object where
    // it is.
    Audio& audio = *services.audio;
    Engine engine;
    GetServices(engine) = std::move(services);
    engine.RegisterScene("Play", [] {});
    engine.RegisterScene("Home", [] {});
    engine.LoadScene("Play");
    engine.Step(Frame);
    const auto clip = SilentClip(10);
    // Still waiting for its start when the next scene loads one frame later, so the load must drop
    // scheduled sources too.
    const AudioSourceId music = audio.PlayScheduled(clip, audio.ClockTime() + 0.5);
    const AudioSourceId tap = audio.Play(clip, {.keepAcrossScenes = true});
    engine.LoadScene("Home");
    engine.Step(Frame);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(tap));
}

TEST(Audio, LoadClipReadsEachPathOnce) {
    const TempFolder folder;
    test::WriteWav(folder / "tap.wav", {1, 48000, 16, false}, std::vector<float>(4800, 0.25f));
    Audio audio(Audio::Output::Null);
    const auto tap = audio.LoadClip(folder / "tap.wav");
    ASSERT_TRUE(tap->IsValid());
    EXPECT_DOUBLE_EQ(tap->Length(), 0.1);
    // With the file gone, the second load can only return the clip kept from the first.
    std::filesystem::remove(folder / "tap.wav");
    EXPECT_EQ(audio.LoadClip(folder / "tap.wav"), tap);

    LogCapture log;
    // A failed load is kept as well: the second request returns the same invalid clip and logs no
    // second error.
    const auto missing = audio.LoadClip(folder / "missing.wav");
    EXPECT_FALSE(missing->IsValid());
    EXPECT_EQ(audio.LoadClip(folder / "missing.wav"), missing);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(audio.Play(missing), 0u);
}

}  // namespace
}  // namespace engine
