/*
 * Round-trips generated tones through an MP3 encoder: each test writes a file into its own
 * temporary folder, loads it with AudioClip::Load and measures the decoded samples. Onset and
 * loudness are read from the interleaved output, with indices converted to seconds by
 * AudioChannels and AudioSampleRate. The same encoder output also serves under a misleading
 * extension and cut in half. Hand-made byte strings cover kind detection and loads that must fail
 * with one logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "Mp3Writer.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SoundKind.h"

namespace engine {
namespace {

using mp3writer::WriteMp3;
using namespace std::string_literals;

// Silence, then a 440 Hz tone on every channel from `onset` seconds on.
std::vector<float> ToneFrom(double seconds, double onset, int channels, int sampleRate) {
    std::vector<float> samples;
    const int frames = static_cast<int>(seconds * sampleRate);
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / sampleRate;
        // 440 Hz completes 110 whole cycles in 0.25 s, so a tone with that onset starts at a zero
        // crossing rather than with a jump.
        const float s =
            t < onset ? 0.0f : static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440.0 * t));
        for (int c = 0; c < channels; ++c) samples.push_back(s);
    }
    return samples;
}

// The integer division turns an interleaved sample index into a frame index, whichever channel was
// loud first. A silent clip gives -1, which fails the caller's timing check.
double FirstLoudSecond(const AudioClip& clip) {
    const auto samples = clip.Samples();
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 0.05f) return static_cast<double>(i / AudioChannels) / AudioSampleRate;
    return -1;
}

// The clip must reach `to`, since samples are indexed without a bounds check, and the window must
// hold at least one frame or the mean is 0 / 0.
double RmsOver(const AudioClip& clip, int channel, double from, double to) {
    double sum = 0;
    int count = 0;
    for (auto f = static_cast<std::int64_t>(from * AudioSampleRate); f < to * AudioSampleRate; ++f, ++count) {
        const double s = clip.Samples()[static_cast<std::size_t>(f * AudioChannels + channel)];
        sum += s * s;
    }
    return std::sqrt(sum / count);
}

// The length and the moment a sound starts are what a chart's times are measured on: the
// encoder's delay and padding must not shift or stretch them.
TEST(Mp3Clip, DecodesToStereoAt48kHzWithTheSourcesLengthAndTiming) {
    struct Layout {
        int channels;
        int sampleRate;
    };
    // The mono layout must still fill both output channels, and the rates other than 48000 must be
    // resampled without changing length or onset.
    for (const Layout c : {Layout{2, 44100}, Layout{1, 44100}, Layout{2, 48000}, Layout{2, 22050}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.sampleRate));
        const TempFolder folder;
        ASSERT_TRUE(WriteMp3(folder / "tone.mp3", c.channels, c.sampleRate,
                             ToneFrom(1.0, 0.25, c.channels, c.sampleRate)));

        const AudioClip clip = AudioClip::Load(folder / "tone.mp3");
        ASSERT_TRUE(clip.IsValid());
        // At 48 kHz, 0.002 s is 96 frames. A layer III frame at 44100 Hz holds 1152 samples, about
        // 26 ms, so even one frame of padding left in would fail.
        EXPECT_NEAR(clip.Length(), 1.0, 0.002);
        EXPECT_NEAR(FirstLoudSecond(clip), 0.25, 0.002);
        // A sine of peak 0.5 has an RMS of about 0.354. The window from 0.4 to 0.9 s stays clear
        // of the onset and the clip's end.
        const double toneRms = 0.5 / std::sqrt(2.0);
        for (int channel : {0, 1}) EXPECT_NEAR(RmsOver(clip, channel, 0.4, 0.9), toneRms, toneRms * 0.1);
    }
}

TEST(Mp3Clip, IsToldByItsBytesWhateverItsName) {
    const TempFolder folder;
    ASSERT_TRUE(WriteMp3(folder / "music.ogg", 2, 44100, ToneFrom(0.5, 0.0, 2, 44100)));
    EXPECT_NEAR(AudioClip::Load(folder / "music.ogg").Length(), 0.5, 0.002);

    struct Head {
        std::string bytes;
        SoundKind kind;
    };
    // The `s` suffix keeps the embedded zero bytes; a plain literal would end at the first one.
    const std::vector<Head> heads{
        {"ID3\x04\0\0\0\0\0\0"s, SoundKind::Mp3},
        {"\xff\xfb\x90\x64"s, SoundKind::Mp3},      // MPEG-1 layer III
        {"\xff\xf3\x40\xc4"s, SoundKind::Mp3},      // MPEG-2 layer III
        {"\xff\xfd\x90\x64"s, SoundKind::Mp3},      // MPEG-1 layer II
        {"\xff\xf9\x50\x80"s, SoundKind::Unknown},  // AAC's ADTS: layer bits 0
        {"\xff\xeb\x90\x64"s, SoundKind::Unknown},  // the reserved MPEG version
        {"\xff\xd8\xff\xe0"s, SoundKind::Unknown},  // a JPEG picture
        {"OggS\0\x02"s, SoundKind::Vorbis},
        {"RIFF\x24\0\0\0WAVE"s, SoundKind::Wav},
        {"RIFF\x24\0\0\0AVI "s, SoundKind::Unknown},
        {"fLaC"s, SoundKind::Unknown},
        {"", SoundKind::Unknown},
    };
    for (const Head& h : heads)
        EXPECT_EQ(DetectSoundKind(h.bytes), h.kind) << testing::PrintToString(h.bytes);
}

TEST(Mp3Clip, BrokenFilesGiveAnInvalidClipAndALogLine) {
    const TempFolder folder;
    ASSERT_TRUE(WriteMp3(folder / "good.mp3", 2, 44100, ToneFrom(0.5, 0.0, 2, 44100)));
    std::string good;
    {
        std::ifstream in(folder / "good.mp3", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct BrokenCase {
        const char* name;
        std::string bytes;
    };
    // An ID3v2 size uses seven bits per byte, so four 0x7f bytes declare 268,435,455 bytes where
    // only 100 follow.
    const std::vector<BrokenCase> cases{
        {"an ID3 tag and nothing after it", "ID3\x04\0\0\0\0\0\x0a"s + std::string(10, '\0')},
        {"an ID3 tag declaring more than the file holds",
         "ID3\x04\0\0\x7f\x7f\x7f\x7f"s + std::string(100, 'x')},
        {"a frame header then text", "\xff\xfb\x90\x64"s + std::string(40, 'a')},
        {"the first frame's header alone", good.substr(0, 4)},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Load opens the file.
        std::ofstream(folder / "broken.mp3", std::ios::binary | std::ios::trunc) << c.bytes;
        LogCapture log;
        const AudioClip clip = AudioClip::Load(folder / "broken.mp3");
        EXPECT_FALSE(clip.IsValid());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("broken.mp3"), std::string::npos) << log.errors[0];
    }
    // Cut midway, what is there plays.
    std::ofstream(folder / "cut.mp3", std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
    const AudioClip cut = AudioClip::Load(folder / "cut.mp3");
    ASSERT_TRUE(cut.IsValid());
    EXPECT_GT(cut.Length(), 0.1);
    EXPECT_LT(cut.Length(), 0.4);
}

}  // namespace
}  // namespace engine
