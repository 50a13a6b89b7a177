/*
 * Writes small WAV and OGG files into a temporary folder, loads them with AudioClip::Load and
 * checks the 48 kHz stereo samples that come out. Levels and Sine make the sound, WriteWav and
 * WriteOgg encode it, and MiddleRms measures a tone that lossy coding has changed slightly. Files
 * that must be refused give an invalid clip and exactly one logged error, caught by a LogCapture
 * made just before the load. An OGG already at 48 kHz in stereo is decoded as it is read, while
 * others are converted whole, so several tests treat the two apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "TestSoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

using test::WavLayout;
using test::WriteOgg;
using test::WriteWav;
using namespace std::string_literals;

// Interleaved samples: every channel holds its own level for the whole clip.
std::vector<float> Levels(int frames, const std::vector<float>& perChannel) {
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f) samples.insert(samples.end(), perChannel.begin(), perChannel.end());
    return samples;
}

// A 440 Hz tone on the first channel only, so that sides swapped or mixed together show up as
// sound where silence belongs.
std::vector<float> Sine(int frames, int channels, int sampleRate, float amplitude) {
    std::vector<float> samples;
    for (int f = 0; f < frames; ++f) {
        // The phase follows time, not the frame number alone, so the pitch is the same at every
        // sample rate.
        const float s =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * f / sampleRate));
        for (int c = 0; c < channels; ++c) samples.push_back(c == 0 ? s : 0.0f);  // later channels silent
    }
    return samples;
}

// Root mean square of one output channel over the middle half of the clip.
double MiddleRms(const AudioClip& clip, int channel) {
    const std::int64_t frames = clip.FrameCount();
    double sum = 0;
    // Leaves out the first and last quarter, where the codec and the resampler may disturb the
    // tone. Of 24000 frames it sums 6000 up to 18000, the 12000 that the division below counts on.
    for (std::int64_t f = frames / 4; f < frames * 3 / 4; ++f) {
        const double s = clip.Samples()[static_cast<std::size_t>(f * AudioChannels + channel)];
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(frames / 2));
}

struct WavCase {
    const char* name;
    WavLayout layout;
    float tolerance;  // of one sample after quantisation and resampling
};

// Each WavCase below becomes a test of its own with its own name.
class WavDecoding : public testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, ConvertsToStereoAt48kHz) {
    const WavCase& c = GetParam();
    const TempFolder folder;
    // Whole frames only: 22050 / 4 gives 5512, or 0.24998 s, which still lies within the two
    // output frames allowed on the length.
    const int frames = c.layout.sampleRate / 4;  // a quarter of a second
    // The two sides differ in sign and size, so swapping or averaging them cannot pass.
    const std::vector<float> levels =
        c.layout.channels == 1 ? std::vector<float>{0.5f} : std::vector{0.5f, -0.25f};
    WriteWav(folder / "clip.wav", c.layout, Levels(frames, levels));

    const AudioClip clip = AudioClip::Load(folder / "clip.wav");
    ASSERT_TRUE(clip.IsValid());
    EXPECT_NEAR(clip.Length(), 0.25, 2.0 / AudioSampleRate);
    const float right = c.layout.channels == 1 ? 0.5f : -0.25f;  // mono plays on both sides
    // A steady level is read at the middle frame, far from the ends where resampling may bend it.
    const std::int64_t middle = clip.FrameCount() / 2;
    EXPECT_NEAR(clip.Samples()[static_cast<std::size_t>(middle * 2)], 0.5f, c.tolerance);
    EXPECT_NEAR(clip.Samples()[static_cast<std::size_t>(middle * 2 + 1)], right, c.tolerance);
}

// The tolerances follow the sample format. One step of 8 bits is 1/128, about 0.008, and fits in
// 0.01; one step of 16 bits is about 0.00003 and fits in 0.0001. Float at 48 kHz needs no
// conversion of its values and must match exactly, while the two resampled layouts get the wider
// 0.005.
INSTANTIATE_TEST_SUITE_P(Layouts, WavDecoding,
                         testing::Values(WavCase{"Mono16At48k", {1, 48000, 16, false}, 1e-4f},
                                         WavCase{"Stereo16At48k", {2, 48000, 16, false}, 1e-4f},
                                         WavCase{"Mono8At48k", {1, 48000, 8, false}, 1.0f / 100},
                                         WavCase{"Stereo24At48k", {2, 48000, 24, false}, 1e-5f},
                                         WavCase{"StereoFloatAt48k", {2, 48000, 32, true}, 0.0f},
                                         WavCase{"Stereo16At44k", {2, 44100, 16, false}, 5e-3f},
                                         WavCase{"Mono16At22k", {1, 22050, 16, false}, 5e-3f}),
                         [](const testing::TestParamInfo<WavCase>& testCase) {
                             // GoogleTest allows only letters, digits and underscores here, hence
                             // names such as Mono16At48k.
                             return std::string(testCase.param.name);
                         });

TEST(AudioClip, WavAt48kHzKeepsEverySampleInPlace) {
    const TempFolder folder;
    // 4800 frames of two samples each: frame f keeps its left sample at 2 * f and its right one at
    // 2 * f + 1. Two single impulses in silence give away a shift by even one frame.
    std::vector<float> samples(2 * 4800, 0.0f);
    samples[2 * 1000] = 0.5f;       // left, frame 1000
    samples[2 * 3001 + 1] = 0.25f;  // right, frame 3001
    WriteWav(folder / "impulse.wav", {2, 48000, 32, true}, samples);

    const AudioClip clip = AudioClip::Load(folder / "impulse.wav");
    ASSERT_EQ(clip.FrameCount(), 4800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(clip.Samples()[i], samples[i]) << "sample " << i;
}

TEST(AudioClip, OggVorbisDecodesToStereoAt48kHz) {
    struct OggCase {
        int channels;
        int sampleRate;
    };
    for (const OggCase c : {OggCase{1, 44100}, OggCase{2, 48000}, OggCase{2, 22050}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.sampleRate));
        const TempFolder folder;
        const int frames = c.sampleRate / 2;
        WriteOgg(folder / "tone.ogg", c.channels, c.sampleRate, Sine(frames, c.channels, c.sampleRate, 0.5f));

        const AudioClip clip = AudioClip::Load(folder / "tone.ogg");
        ASSERT_TRUE(clip.IsValid());
        EXPECT_NEAR(clip.Length(), 0.5, 2.0 / AudioSampleRate);
        // The root mean square of a sine is its amplitude divided by the square root of 2, here
        // about 0.354. The tenth allowed around it leaves room for Vorbis being lossy.
        const double toneRms = 0.5 / std::sqrt(2.0);
        EXPECT_NEAR(MiddleRms(clip, 0), toneRms, toneRms * 0.1);
        // A mono file plays on both sides; a stereo one keeps its silent right side.
        EXPECT_NEAR(MiddleRms(clip, 1), c.channels == 1 ? toneRms : 0.0, toneRms * 0.1);
    }
}

TEST(AudioClip, ExactLengthForOggAt48kHz) {
    const TempFolder folder;
    // 12345 is no multiple of a Vorbis block, whose size is a power of two, so the last block has
    // to be trimmed to the end position the file states.
    WriteOgg(folder / "tone.ogg", 2, 48000, Sine(12345, 2, 48000, 0.5f));
    EXPECT_EQ(AudioClip::Load(folder / "tone.ogg").FrameCount(), 12345);
}

TEST(AudioClip, BrokenFilesGiveAnInvalidClipAndALogLine) {
    const TempFolder folder;
    // A real OGG file to cut short.
    WriteOgg(folder / "good.ogg", 2, 48000, Sine(4800, 2, 48000, 0.5f));
    std::string good;
    {
        std::ifstream in(folder / "good.ogg", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct BrokenCase {
        const char* name;
        std::string bytes;
    };
    // The s after a literal makes it a std::string with its zero bytes kept; as a plain C string
    // it would end at the first one.
    const std::vector<BrokenCase> cases = {
        {"empty", ""},
        {"text", "this is not a sound\n"},
        {"ogg magic then noise", "OggS" + std::string(500, '\x5a')},
        {"ogg cut inside its headers", good.substr(0, 60)},
        {"wav magic then noise", "RIFF\x10\0\0\0WAVE"s + std::string(200, '\x7f')},
        {"wav without data",
         "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x10\0"s},
        // SDL would allocate the 2.8 GB the data chunk declares before reading it.
        {"wav declaring more data than it holds",
         "RIFF\xe4\x21\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\xbb\0\0\0\x77\x01\0\x02\0\x10\0data\xc0\x21\xa8\xa8"s +
             std::string(64, '\xa8')},
        {"wav with no channels",
         "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\0\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x10\0data\x08\0\0\0\1\2\3\4\5\6\7\x08"s},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has no extension to hint at a format, and the same file is overwritten for each
        // case. The temporary stream is closed before the load reads it.
        std::ofstream(folder / "broken", std::ios::binary | std::ios::trunc) << c.bytes;
        // A fresh capture for each case, so the count below is of this file's errors alone.
        LogCapture log;
        const AudioClip clip = AudioClip::Load(folder / "broken");
        EXPECT_FALSE(clip.IsValid());
        EXPECT_EQ(clip.Length(), 0.0);
        // Exactly one: a failure must not be silent, nor be logged again by each layer it passes
        // through.
        EXPECT_EQ(log.errors.size(), 1u);
    }
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(folder / "missing.ogg").IsValid());
    ASSERT_EQ(log.errors.size(), 1u);
    // The log line has to name the file, as the invalid clip itself does not say which one failed.
    EXPECT_NE(log.errors[0].find("missing.ogg"), std::string::npos);
}

// A layout outside 8 to 192 kHz or mono and stereo is refused before anything is converted:
// at 1 Hz the tail of silence behind the end would grow to an hour at 48 kHz.
TEST(AudioClip, SampleRatesAndChannelCountsOutsideTheirRangesAreRefused) {
    const TempFolder folder;
    struct LayoutCase {
        const char* name;
        // A function, since WAV and OGG files are made by different helpers and one case alters
        // its file after writing it. It runs only when the loop reaches the case.
        std::function<void(const std::filesystem::path&)> write;
        const char* reason;
    };
    // 7999 Hz is one below the lowest rate allowed, and 384000 Hz is twice the highest.
    const std::vector<LayoutCase> cases = {
        {"wav at 1 Hz",
         [](auto& file) {
             WriteWav(file, {1, 1, 16, false}, Levels(64, {0.5f}));
         },
         "1 Hz"},
        {"wav at 7999 Hz",
         [](auto& file) {
             WriteWav(file, {1, 7999, 16, false}, Levels(64, {0.5f}));
         },
         "7999 Hz"},
        {"wav at 384 kHz",
         [](auto& file) {
             WriteWav(file, {1, 384000, 16, false}, Levels(64, {0.5f}));
         },
         "384000 Hz"},
        {"wav with 3 channels",
         [](auto& file) {
             WriteWav(file, {3, 48000, 16, false}, Levels(64, {0.5f, 0.5f, 0.5f}));
         },
         "3 channels"},
        {"ogg declaring 1 Hz",
         [](auto& file) {
             WriteOgg(file, 2, 48000, Sine(4800, 2, 48000, 0.5f));
             // The sound is encoded at 48 kHz and only the declared rate becomes 1 Hz, so it is
             // the declaration that must be refused.
             test::DeclareInOgg(file, 1, std::nullopt);
         },
         "1 Hz"},
        {"ogg with 3 channels", [](auto& file) { WriteOgg(file, 3, 48000, Sine(4800, 3, 48000, 0.5f)); },
         "3 channels"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The extension is neither wav nor ogg, yet the errors quote the layout inside: the format
        // is told from the contents.
        const std::filesystem::path file = folder / (std::string(c.name) + ".sound");
        c.write(file);
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(file).IsValid());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.reason), std::string::npos) << log.errors[0];
    }
    // The ends of the ranges play.
    WriteWav(folder / "low.wav", {1, 8000, 16, false}, Levels(800, {0.5f}));
    // 800 frames at 8000 Hz are 0.1 s, as are 19200 frames at 192000 Hz below.
    EXPECT_NEAR(AudioClip::Load(folder / "low.wav").Length(), 0.1, 2.0 / AudioSampleRate);
    WriteWav(folder / "high.wav", {2, 192000, 16, false}, Levels(19200, {0.5f, 0.5f}));
    EXPECT_NEAR(AudioClip::Load(folder / "high.wav").Length(), 0.1, 2.0 / AudioSampleRate);
}

// What a file declares bounds what it may decode to: a streamed clip stops at its declared
// length, and one converted whole is refused when it runs on past it.
TEST(AudioClip, AnOggLongerThanItDeclaresIsCutOrRefused) {
    const TempFolder folder;
    WriteOgg(folder / "streamed.ogg", 2, 48000, Sine(5 * 48000, 2, 48000, 0.5f));
    test::DeclareInOgg(folder / "streamed.ogg", std::nullopt, 4800);
    const AudioClip streamed = AudioClip::Load(folder / "streamed.ogg");
    // The file holds 5 s, or 240000 frames, but declares 4800. In the output layout it is
    // streamed, and the clip ends at the declared 0.1 s.
    EXPECT_EQ(streamed.FrameCount(), 4800);
    EXPECT_EQ(streamed.Samples().size(), 2u * 4800);

    // Room for the whole clip is taken at once: a declared day is refused before that.
    test::DeclareInOgg(folder / "streamed.ogg", std::nullopt, std::int64_t{86400} * 48000);
    {
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(folder / "streamed.ogg").IsValid());
        ASSERT_EQ(log.errors.size(), 1u);
        // A day is 4,147,200,000 frames, more than a 32-bit int holds, so the product is made in
        // 64 bits. The message turns it back into seconds.
        EXPECT_NE(log.errors[0].find("declares 86400 s"), std::string::npos) << log.errors[0];
    }

    WriteOgg(folder / "converted.ogg", 2, 44100, Sine(5 * 44100, 2, 44100, 0.5f));
    // At 44.1 kHz the clip has to be resampled and so is converted whole. It declares 4410 frames
    // and holds 220500, and here running over means refusal instead of a cut.
    test::DeclareInOgg(folder / "converted.ogg", std::nullopt, 4410);
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(folder / "converted.ogg").IsValid());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("more than the length it declares"), std::string::npos) << log.errors[0];
}

// Damage past the headers fails the pages' checksums: the decoder skips them and the rest
// plays. Streamed, the clip keeps the length its file names; what is lost is silence at the end.
TEST(AudioClip, OggDamagedMidwayKeepsWhatDecodes) {
    const TempFolder folder;
    WriteOgg(folder / "tone.ogg", 2, 48000, Sine(5 * 48000, 2, 48000, 0.5f));
    std::string bytes;
    {
        std::ifstream in(folder / "tone.ogg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t from = bytes.size() * 3 / 4;
    // Every bit of 200 bytes is flipped, so each of them is sure to change and the checksum over
    // them no longer fits.
    for (std::size_t i = from; i < from + 200; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    std::ofstream(folder / "damaged.ogg", std::ios::binary) << bytes;

    const AudioClip clip = AudioClip::Load(folder / "damaged.ogg");
    ASSERT_TRUE(clip.IsValid());
    // The length still comes from what the file declares, not from how much could be decoded.
    EXPECT_NEAR(clip.Length(), 5.0, 0.01);
    const auto samples = clip.Samples();
    float early = 0, late = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The index counts samples, so 2 * 48000 * 2 is the first two seconds in stereo. The
        // damage starts at three quarters of the file, well after that.
        float& loudest = i < 2 * 48000 * 2 ? early : late;
        loudest = std::max(loudest, std::abs(samples[i]));
    }
    EXPECT_GT(early, 0.4f) << "the sound before the damage plays";
    EXPECT_EQ(samples.back(), 0.0f) << "what the damage took is silence at the end";
}

TEST(AudioClip, AnOggInTheOutputLayoutIsDecodedAsItIsRead) {
    const TempFolder folder;
    const std::vector<float> tone = Sine(3 * 48000, 2, 48000, 0.5f);
    WriteOgg(folder / "tone.ogg", 2, 48000, tone);
    const AudioClip clip = AudioClip::Load(folder / "tone.ogg");
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(clip.FrameCount(), 3 * 48000) << "known from the file before any decoding";
    // A read in the middle, then from the start: both see the decoded sound.
    const float* middle = clip.Frames(48000, 256);
    float loudest = 0;
    for (int i = 0; i < 512; ++i) loudest = std::max(loudest, std::abs(middle[i]));
    EXPECT_GT(loudest, 0.4f);
    // Going back to the start after a read further on must give the same sound as Samples does:
    // reads need not come in order.
    EXPECT_NEAR(clip.Frames(0, 1)[0], clip.Samples()[0], 1e-9);
}

}  // namespace
}  // namespace engine
