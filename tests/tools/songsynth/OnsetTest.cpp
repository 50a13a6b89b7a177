// A listen in numbers: in the first seconds of two songs, the charts' note times land where
// the audio rises, and the same times half a sixteenth later do not.

#include <gtest/gtest.h>

#include "tools/songsynth/Arrangement.h"
#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/OnsetProbe.h"
#include "tools/songsynth/SongSource.h"
#include "tools/songsynth/Synth.h"

namespace songsynth {
namespace {

class Onsets : public testing::TestWithParam<const char*> {};

TEST_P(Onsets, NotesFallOnTheMusicsOnsets) {
    std::string error;
    auto song = LoadSong(std::filesystem::path(FOURBEAT_SOURCE_DIR) / "tools/songs" / GetParam(), error);
    ASSERT_TRUE(song) << error;
    const auto events = Arrange(*song);
    const StereoBuffer audio = RenderSong(*song, events, 20.0);
    for (const Chart& chart : MakeCharts(*song, events)) {
        const OnsetFigures f = ProbeOnsets(audio, chart, song->StepSeconds());
        RecordProperty(chart.difficulty + "_on_percent", int(100 * f.onBeatShare));
        RecordProperty(chart.difficulty + "_shifted_percent", int(100 * f.offBeatShare));
        EXPECT_GE(f.notes, 10);
        EXPECT_GE(f.onBeatShare, 0.5) << chart.difficulty;
        EXPECT_GE(f.onBeatShare, 4 * f.offBeatShare) << chart.difficulty;
        EXPECT_GE(f.medianOnBeat, 2 * f.medianOffBeat) << chart.difficulty;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoSongs, Onsets, testing::Values("neon-harbor.song", "lantern-parade.song"));

}  // namespace
}  // namespace songsynth
