/*
 * Checks the Mixer's output sample by sample against values worked out from clip frame numbers. In
 * most tests a NullAudioDevice asks the mixer for a block on each MixFrames call, and LastOutput
 * gives the interleaved result. The timeline moves only as unpaused frames are mixed, so a test
 * places the clock by how many frames it has pulled before it starts, stops or pauses a source.
 * One test instead calls Mix from a second thread while the main thread changes the sources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

// Frame k holds (k + 1) / 1024 on the left and its negative on the right, so every output
// sample names the clip frame it came from.
std::shared_ptr<const AudioClip> RampClip(int frames) {
    std::vector<float> samples;
    for (int k = 0; k < frames; ++k) {
        // Counting from k + 1 keeps the clip's first frame apart from silence. Multiples of 1/1024
        // this small are exact in a float, so the tests can compare with EXPECT_EQ.
        samples.push_back(static_cast<float>(k + 1) / 1024.0f);
        samples.push_back(-static_cast<float>(k + 1) / 1024.0f);
    }
    return std::make_shared<const AudioClip>(AudioClip::FromSamples(std::move(samples)));
}

std::shared_ptr<const AudioClip> ConstantClip(int frames, float value) {
    return std::make_shared<const AudioClip>(
        AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(frames) * AudioChannels, value)));
}

// PlayAt takes seconds while the tests count frames. The quotient is often not exact in a double,
// so the mixer has to find the intended frame in spite of rounding.
double FrameTime(std::int64_t frame) {
    return static_cast<double>(frame) / AudioSampleRate;
}

// Mixes blocks of the given size until at least `frames` frames are out; returns them all.
std::vector<float> MixBlocks(NullAudioDevice& device, int blockFrames, std::int64_t frames) {
    // Only whole blocks are mixed, so the result can be longer than asked: 20 frames in blocks of
    // 8 would give 24. The block size must be above zero or the loop never ends.
    std::vector<float> all;
    while (static_cast<std::int64_t>(all.size()) < frames * AudioChannels) {
        device.MixFrames(blockFrames);
        all.insert(all.end(), device.LastOutput().begin(), device.LastOutput().end());
    }
    return all;
}

// Samples are interleaved, left first, so frame 3 is at index 6 here and 7 in Right. Neither
// checks the range: the frame must lie within the output.
float Left(const std::vector<float>& out, std::int64_t frame) {
    return out[static_cast<std::size_t>(frame) * 2];
}
float Right(const std::vector<float>& out, std::int64_t frame) {
    return out[static_cast<std::size_t>(frame) * 2 + 1];
}

struct ScheduleCase {
    int blockFrames;
    std::int64_t startFrame;
};

class ScheduledStart : public testing::TestWithParam<ScheduleCase> {};

// A source counts as playing from PlayAt on, even while it waits, and stops counting with the
// block that mixes its last frame. With blocks of 512 and a start at 513, the clip ends before
// frame 1213: it is still playing with 1024 frames out and over after the third block.
TEST_P(ScheduledStart, ClipBeginsOnTheExactFrame) {
    const auto [blockFrames, startFrame] = GetParam();
    constexpr int ClipFrames = 700;
    Mixer mixer;
    NullAudioDevice device(mixer);
    const AudioSourceId id = mixer.PlayAt(RampClip(ClipFrames), FrameTime(startFrame));
    ASSERT_NE(id, 0u);

    const std::int64_t end = startFrame + ClipFrames;
    std::vector<float> out;
    while (static_cast<std::int64_t>(out.size()) / 2 < end) {
        EXPECT_TRUE(mixer.IsPlaying(id)) << "before frame " << out.size() / 2;
        device.MixFrames(blockFrames);
        out.insert(out.end(), device.LastOutput().begin(), device.LastOutput().end());
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    for (std::int64_t f = 0; f < static_cast<std::int64_t>(out.size()) / 2; ++f) {
        const bool sounding = f >= startFrame && f < end;
        const float expected = sounding ? static_cast<float>(f - startFrame + 1) / 1024.0f : 0.0f;
        ASSERT_EQ(Left(out, f), expected) << "frame " << f;
        // In the silent part this compares with -0.0f, which equals 0.0f.
        ASSERT_EQ(Right(out, f), -expected) << "frame " << f;
    }
}

// The starts fall around block edges: with blocks of 512, frame 511 is the last of the first
// block, 512 the first of the second, and 513 one past it. In the 700/699 case the first block
// holds just the clip's first frame, in its last place.
INSTANTIATE_TEST_SUITE_P(BlockSizesAndOffsets, ScheduledStart,
                         testing::Values(ScheduleCase{512, 0}, ScheduleCase{512, 1}, ScheduleCase{512, 511},
                                         ScheduleCase{512, 512}, ScheduleCase{512, 513},
                                         ScheduleCase{512, 48000}, ScheduleCase{256, 1000},
                                         ScheduleCase{480, 1000}, ScheduleCase{441, 12345},
                                         ScheduleCase{64, 64 * 3 + 5}, ScheduleCase{1, 7},
                                         ScheduleCase{700, 699}),
                         [](const testing::TestParamInfo<ScheduleCase>& testCase) {
                             // Test names may hold only letters and digits and must differ, hence
                             // a name such as Block512StartAt513.
                             return "Block" + std::to_string(testCase.param.blockFrames) + "StartAt" +
                                    std::to_string(testCase.param.startFrame);
                         });

TEST(Mixer, StartInThePastJoinsTheClipWhereTheClockIs) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    device.MixFrames(1000);
    // Due at frame 200 with the clock at 1000, so 800 clip frames are skipped and the first sample
    // heard is 801/1024. The exact comparison below also shows that the clip already over adds
    // nothing.
    const AudioSourceId joined = mixer.PlayAt(RampClip(2000), FrameTime(200));
    const AudioSourceId over = mixer.PlayAt(RampClip(500), FrameTime(100));  // ended at frame 600
    device.MixFrames(4);
    const std::vector<float> out(device.LastOutput().begin(), device.LastOutput().end());
    for (int f = 0; f < 4; ++f) EXPECT_EQ(Left(out, f), static_cast<float>(800 + f + 1) / 1024.0f);
    EXPECT_TRUE(mixer.IsPlaying(joined));
    EXPECT_FALSE(mixer.IsPlaying(over));
}

TEST(Mixer, PlayStartsWithTheNextMixedFrame) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    device.MixFrames(300);
    mixer.Play(RampClip(10));
    // Output index 0 is timeline frame 300 here. The two frames beyond the clip's ten show that
    // silence follows it.
    device.MixFrames(12);
    const std::vector<float> out(device.LastOutput().begin(), device.LastOutput().end());
    for (int f = 0; f < 10; ++f) EXPECT_EQ(Left(out, f), static_cast<float>(f + 1) / 1024.0f);
    EXPECT_EQ(Left(out, 10), 0.0f);
}

TEST(Mixer, SourcesAddWithTheirVolumesAndClipAtFullScale) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    mixer.PlayAt(ConstantClip(100, 0.25f), FrameTime(10));
    // Adds 0.5 * 0.5 = 0.25 to the first clip on frames 40 to 89, making 0.5 there. The two clips
    // at frame 200 sum to 1.5 and come out as 1.0. The frames checked below sit on both sides of
    // these edges.
    mixer.PlayAt(ConstantClip(50, 0.5f), FrameTime(40), {.volume = 0.5f});
    mixer.PlayAt(ConstantClip(20, 0.75f), FrameTime(200));
    mixer.PlayAt(ConstantClip(20, 0.75f), FrameTime(200));
    const std::vector<float> out = MixBlocks(device, 64, 256);
    struct Expect {
        std::int64_t frame;
        float value;
    };
    for (const Expect e : {Expect{9, 0.0f}, Expect{10, 0.25f}, Expect{39, 0.25f}, Expect{40, 0.5f},
                           Expect{89, 0.5f}, Expect{90, 0.25f}, Expect{109, 0.25f}, Expect{110, 0.0f},
                           Expect{200, 1.0f}, Expect{219, 1.0f}, Expect{220, 0.0f}}) {
        EXPECT_EQ(Left(out, e.frame), e.value) << "frame " << e.frame;
        EXPECT_EQ(Right(out, e.frame), e.value) << "frame " << e.frame;
    }
}

TEST(Mixer, LoopRepeatsUntilStopped) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const AudioSourceId id = mixer.Play(RampClip(3), {.loop = true});
    // Blocks of 4 over a clip of 3 make the loop wrap inside blocks, at a different place from one
    // block to the next.
    const std::vector<float> out = MixBlocks(device, 4, 20);
    for (int f = 0; f < 20; ++f) EXPECT_EQ(Left(out, f), static_cast<float>(f % 3 + 1) / 1024.0f) << f;
    EXPECT_TRUE(mixer.IsPlaying(id));

    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    device.MixFrames(8);
    for (float s : device.LastOutput()) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, PauseGivesSilenceAndHoldsTheTimeline) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const AudioSourceId scheduled = mixer.PlayAt(RampClip(100), FrameTime(100));
    device.MixFrames(50);

    mixer.SetPaused(true);
    const AudioSourceId queued = mixer.Play(ConstantClip(1000, 0.5f));
    // These 640 frames are far more than the 50 left before the scheduled start, so a timeline
    // that ran on under the pause would let the clip sound here.
    for (int i = 0; i < 10; ++i) {
        device.MixFrames(64);
        for (float s : device.LastOutput()) ASSERT_EQ(s, 0.0f);
    }
    EXPECT_EQ(mixer.OutputFrame(), 50);
    EXPECT_TRUE(mixer.IsPlaying(scheduled));
    EXPECT_TRUE(mixer.IsPlaying(queued));

    // After the pause the scheduled clip still starts at timeline frame 100; the one played
    // during the pause starts with the first frame after it.
    mixer.SetPaused(false);
    // The block covers timeline frames 50 to 109, so output index 50 is frame 100, where the
    // ramp's first 1/1024 joins the constant 0.5.
    device.MixFrames(60);
    const std::vector<float> out(device.LastOutput().begin(), device.LastOutput().end());
    EXPECT_EQ(Left(out, 0), 0.5f);
    EXPECT_EQ(Left(out, 49), 0.5f);
    EXPECT_EQ(Left(out, 50), 0.5f + 1.0f / 1024.0f);
    EXPECT_EQ(mixer.OutputFrame(), 110);
}

TEST(Mixer, InvalidClipIsRefused) {
    LogCapture log;
    Mixer mixer;
    // Id 0 means no source was started. Asking about it, or stopping it or an id never given out,
    // must do no harm.
    EXPECT_EQ(mixer.Play(std::make_shared<const AudioClip>()), 0u);
    EXPECT_EQ(mixer.PlayAt(nullptr, 1.0), 0u);
    EXPECT_FALSE(mixer.IsPlaying(0));
    mixer.Stop(0);
    mixer.Stop(12345);
}

// The device thread mixes while the main thread starts and stops sources; under the
// sanitizers this shows the two meet only through the lock.
TEST(Mixer, DeviceThreadAndMainThreadShareTheMixer) {
    Mixer mixer;
    const auto clip = ConstantClip(100, 0.01f);
    constexpr int Blocks = 2000;
    std::thread deviceThread([&mixer] {
        std::vector<float> block(64 * AudioChannels);
        for (int i = 0; i < Blocks; ++i) mixer.Mix(block);
    });
    for (int i = 0; i < 500; ++i) {
        // Odd passes play the clip once at the next mixed frame; even ones schedule a loop, which
        // stays until stopped. Every third source is stopped at once, and each pause lasts until
        // the next pass.
        const AudioSourceId id = i % 2 ? mixer.Play(clip) : mixer.PlayAt(clip, 0.01 * i, {.loop = true});
        if (i % 3 == 0) mixer.Stop(id);
        mixer.IsPlaying(id);
        mixer.SetPaused(i % 50 == 0);
    }
    mixer.SetPaused(false);
    // The thread uses the mixer by reference, so it must end before the mixer goes out of scope.
    deviceThread.join();
    // Only an upper bound holds: blocks mixed during a pause do not advance the timeline, and how
    // many there are depends on thread timing.
    EXPECT_LE(mixer.OutputFrame(), Blocks * 64);
}

TEST(Mixer, EachGroupsVolumeScalesItsOwnSourcesOnly) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    mixer.Play(ConstantClip(4096, 0.2f), {.group = AudioGroup::Music});
    mixer.Play(ConstantClip(4096, 0.1f), {.volume = 0.5f});  // effects
    struct Case {
        float music;
        float effects;
        float heard;
    };
    // The sum is 0.2 * music + 0.1 * 0.5 * effects: 0.5 and 1 give 0.1 + 0.05 = 0.15. In the last
    // case 2 counts as 1 and -1 as 0, giving 0.2. The five blocks use 1280 of the clips' 4096
    // frames, so neither runs out.
    for (const Case& c : {Case{1, 1, 0.25f}, Case{0.5f, 1, 0.15f}, Case{0.5f, 0, 0.1f}, Case{0, 0.8f, 0.04f},
                          Case{2, -1, 0.2f}}) {  // out of range: clamped
        mixer.SetGroupVolume(AudioGroup::Music, c.music);
        mixer.SetGroupVolume(AudioGroup::Effects, c.effects);
        device.MixFrames(256);
        // Checking the first and the last frame shows that a new volume holds for the whole next
        // block.
        EXPECT_NEAR(device.LastOutput()[0], c.heard, 1e-6) << c.music << " " << c.effects;
        EXPECT_NEAR(device.LastOutput()[255 * 2 + 1], c.heard, 1e-6);
    }
    // The getter returns the clamped values, not the 2 and -1 that were set.
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Music), 1.0f);
    EXPECT_EQ(mixer.GroupVolume(AudioGroup::Effects), 0.0f);
}

}  // namespace
}  // namespace engine
