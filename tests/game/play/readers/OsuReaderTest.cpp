/*
 * Feeds ReadOsuChart beatmap texts and checks the chart or the error that comes back. Beatmap
 * assembles a valid four-key file from section bodies, so a case changes only the part it is
 * about. One table covers notes that are read, including slider lengths, tempo changes and old
 * format versions; one test covers the descriptive fields; the last table covers refusals, where
 * the whole message with its line number must match.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ExpectNotes.h"
#include "game/play/SourceHash.h"
#include "game/play/readers/OsuReader.h"

namespace {

// A mania beatmap with four keys; each part replaces its section's body.
struct Beatmap {
    std::string header = "osu file format v14";
    std::string general = "AudioFilename: song.ogg\nMode: 3";
    std::string difficulty = "CircleSize:4\nSliderMultiplier:1.4";
    std::string timing = "0,500,4,1,0,100,1,0";  // 120 beats per minute from 0
    std::string objects;

    std::string Text() const {
        return header + "\n\n[General]\n" + general +
               "\n\n[Metadata]\nTitle:Fixture\nVersion:Hard\n\n[Difficulty]\n" + difficulty +
               "\n\n[TimingPoints]\n" + timing + "\n\n[HitObjects]\n" + objects + "\n";
    }
};

struct Case {
    const char* name;
    Beatmap beatmap;
    std::vector<ExpectedNote> notes;
    std::map<std::string, int> skipped;
};

TEST(OsuReader, ReadsTheNotesOfTheTable) {
    // Starts from the default beatmap and applies one change, so each case shows only what
    // differs.
    const auto with = [](auto change) {
        Beatmap beatmap;
        change(beatmap);
        return beatmap;
    };
    const std::vector<Case> cases{
        {"a tap in each lane, x = 512 in the last",
         with([](Beatmap& b) {
             // The width of 512 is split into four lanes of 128: x = 127 is still lane 1 and 128
             // is lane 2. By that rule 512 would fall in a fifth lane, so it is held to the last.
             // Type 5 is a tap with an extra flag set.
             b.objects =
                 "64,192,100,1,0,0:0:0:0:\n192,192,200,1,0\n320,192,300,5,0\n448,192,400,1,0\n"
                 "0,192,500,1,0\n127,192,600,1,0\n128,192,700,1,0\n512,192,800,1,0";
         }),
         {{100, 1}, {200, 2}, {300, 3}, {400, 4}, {500, 1}, {600, 1}, {700, 2}, {800, 4}},
         {}},
        {"holds end at the sixth field's text before ':'; fractional times kept",
         with([](Beatmap& b) {
             b.objects = "192,192,1000.25,128,0,1500.5:0:0:0:0:\n448,192,1200,128,0,1300";
         }),
         {{1000.25, 2, 1500.5}, {1200, 4, 1300}},
         {}},
        {"notes are sorted by time, equal times in file order",
         with([](Beatmap& b) { b.objects = "448,192,300,1,0\n64,192,100,1,0\n320,192,100,1,0"; }),
         {{100, 1}, {100, 3}, {300, 4}},
         {}},
        {"a slider is a hold of slides x length x beat length / (100 x multiplier x SV)",
         with([](Beatmap& b) { b.objects = "64,192,1000,2,0,L|64:100,2,70"; }),
         {{1000, 1, 1000 + 2 * 70 * 500 / (100 * 1.4)}},
         {}},
        {"a green line's speed applies to sliders after it, a red line resets it",
         with([](Beatmap& b) {
             // A negative beat length is a speed of 100 / 50 = 2. The slider at 500 lasts 140 x
             // 500 / 140 = 500 ms, the one at 2000 half of that, and the one at 4000 has speed 1
             // again but a beat of 250 ms, so it also lasts 250.
             b.timing = "0,500,4,1,0,100,1,0\n1000,-50,4,1,0,100,0,0\n3000,250,4,1,0,100,1,0";
             b.objects =
                 "64,192,500,2,0,L|64:100,1,140\n64,192,2000,2,0,L|64:100,1,140\n"
                 "64,192,4000,2,0,L|64:100,1,140";
         }),
         {{500, 1, 1000}, {2000, 1, 2250}, {4000, 1, 4250}},
         {}},
        {"the speed is clamped to 0.1 to 10",
         with([](Beatmap& b) {
             // Unclamped, these lines would mean speeds of 0.02 and 100. At 0.1 the first slider
             // lasts 14 x 500 / 14 = 500 ms, and at 10 the second lasts 1400 x 500 / 1400 = 500.
             b.timing = "0,500,4,1,0,100,1,0\n1000,-5000,4,1,0,100,0,0\n5000,-1,4,1,0,100,0,0";
             b.objects = "64,192,1000,2,0,L|64:100,1,14\n64,192,6000,2,0,L|64:100,1,1400";
         }),
         {{1000, 1, 1500}, {6000, 1, 6500}},
         {}},
        {"a green line at a red line's time takes effect after the reset",
         with([](Beatmap& b) {
             // The green line comes first in the file. Applied in that order, the red line would
             // wipe out its speed of 2 and the slider would end at 1500 instead of 1250.
             b.timing = "1000,-50,4,1,0,100,0,0\n1000,500,4,1,0,100,1,0";
             b.objects = "64,192,1000,2,0,L|64:100,1,140";
         }),
         {{1000, 1, 1250}},
         {}},
        {"the first red line's tempo holds before it; a missing flag is a red line",
         with([](Beatmap& b) {
             // Only two fields are given, so the line counts as red, and the slider at 1000 uses
             // its 250 ms beat although it starts earlier.
             b.timing = "2000,250";
             b.objects = "64,192,1000,2,0,L|64:100,1,140";
         }),
         {{1000, 1, 1250}},
         {}},
        {"spinners and unknown kinds are skipped and counted",
         with([](Beatmap& b) {
             // The type is a set of bits: 12 is 8 + 4 and so still a spinner, while 4 alone names
             // no kind of note and is counted under "other".
             b.objects = "256,192,100,8,0,900\n256,192,200,12,0,900\n256,192,300,4,0\n64,192,400,1,0";
         }),
         {{400, 1}},
         {{"spinners", 2}, {"other", 1}}},
        {"format versions below 5 play 24 ms later",
         with([](Beatmap& b) {
             // The shift moves starts and ends alike, so lengths stay as they were: the hold from
             // 200 to 300 becomes 224 to 324.
             b.header = "osu file format v4";
             b.timing = "0,500";
             b.objects = "64,192,100,1,0\n64,192,200,128,0,300:0\n64,192,1000,2,0,L|64:100,1,140";
         }),
         {{124, 1}, {224, 1, 324}, {1024, 1, 1524}},
         {}},
        {"a byte order mark, comments, CRLF lines and blank lines",
         with([](Beatmap& b) {
             // The header and the objects end in a lone carriage return because Text adds the line
             // feed after them.
             b.header = "\xEF\xBB\xBFosu file format v14\r\n// made for a test\r";
             b.objects = "// a comment among the notes\r\n  64,192,100,1,0\r\n\r\n448,192,200,1,0\r";
         }),
         {{100, 1}, {200, 4}},
         {}},
        {"a hold ending at its start is a tap",
         with([](Beatmap& b) { b.objects = "64,192,100,128,0,100:0:0:0:0:\n64,192,200,128,0,50:0"; }),
         {{100, 1}, {200, 1}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const play::ChartOrError read = play::ReadOsuChart(c.beatmap.Text(), "fixture.osu");
        ASSERT_TRUE(read.chart) << read.error;
        ExpectNotes(read.chart->chart, c.notes);
        // The maps must be equal, so an empty expected map also proves that nothing was skipped.
        EXPECT_EQ(read.chart->skipped, c.skipped);
    }
}

TEST(OsuReader, ReadsWhatTheChartSaysOfItself) {
    const std::string text =
        "osu file format v14\n[General]\nAudioFilename: Tune Mix.mp3\nAudioLeadIn: 1500\nPreviewTime: 40250\n"
        "Mode: 3\n[Metadata]\nTitle:Fixture Tune\nTitleUnicode:Other\nArtist:Synth Band\nVersion:Insane 4K\n"
        "[Difficulty]\nCircleSize:4\n[Events]\n//Background and Video events\nVideo,0,\"clip.avi\"\n"
        "0,0,\"cover art.jpg\",0,0\n[TimingPoints]\n-30,400,4,1,0,100,1,0\n[HitObjects]\n64,192,100,1,0\n"
        "448,192,900,128,0,2000:0:0:0:0:\n";
    const play::ChartOrError read = play::ReadOsuChart(text, "tune.osu");
    ASSERT_TRUE(read.chart) << read.error;
    const play::Chart& chart = read.chart->chart;
    EXPECT_EQ(chart.info.title, "Fixture Tune");
    EXPECT_EQ(chart.info.artist, "Synth Band");
    EXPECT_EQ(chart.info.difficulty, "Insane 4K");
    EXPECT_EQ(chart.info.audioFile, "Tune Mix.mp3");
    // The picture comes from the "0,0," event; the Video line before it also names a file and must
    // not be taken.
    EXPECT_EQ(chart.info.background, "cover art.jpg");
    EXPECT_EQ(chart.info.previewMs, 40250);
    EXPECT_EQ(chart.info.leadInMs, 1500);
    // A beat of 400 ms gives 60000 / 400 = 150.
    EXPECT_EQ(chart.info.bpm, 150);
    // The length reaches to the end of the last hold, not to its start at 900.
    EXPECT_EQ(chart.lengthMs, 2000);
    // The hash is taken over the text exactly as given, so any change to the file, even in a
    // comment, makes it a different chart.
    EXPECT_EQ(chart.hash, play::Sha256Hex(text));
    EXPECT_EQ(read.chart->meter, 0);
}

TEST(OsuReader, RefusesWhatItCannotPlayNamingTheFileAndLine) {
    struct Refused {
        const char* name;
        std::string text;
        std::string error;  // the whole message
    };
    const auto objects = [](const std::string& lines) {
        Beatmap b;
        b.objects = lines;
        return b.Text();
    };
    Beatmap standard;
    standard.general = "Mode: 0";
    Beatmap hugeMode;
    // Too large for any integer type, so the refusal must not depend on converting it; the message
    // repeats the value as written.
    hugeMode.general = "Mode: 4e57";
    Beatmap noMode;
    // Without a Mode line the mode counts as 0, and the error has no line number because there is
    // no line to point to.
    noMode.general = "AudioFilename: a.ogg";
    Beatmap sevenKeys;
    sevenKeys.difficulty = "CircleSize:7";
    Beatmap fastTempo;
    // A beat of 5 ms is 60000 / 5 = 12,000 beats per minute.
    fastTempo.timing = "0,5,4,1,0,100,1,0";
    Beatmap noRedLine;
    noRedLine.timing = "0,-100,4,1,0,100,0,0";
    Beatmap badTiming;
    badTiming.timing = "0,half";
    std::string tooMany;
    for (int i = 0; i <= 100'000; ++i) tooMany += "64,192," + std::to_string(i) + ",1,0\n";
    const std::vector<Refused> cases{
        {"not a beatmap", "[General]\nMode: 3\n",
         "x.osu:1: not an .osu file: it does not start with \"osu file format vN\""},
        {"an empty file", "", "x.osu: empty: no \"osu file format vN\" line"},
        {"another mode", standard.Text(), "x.osu:4: not a mania chart (Mode: 0): fourbeat plays mode 3"},
        {"a mode past any integer", hugeMode.Text(),
         "x.osu:4: not a mania chart (Mode: 4e57): fourbeat plays mode 3"},
        {"no mode at all", noMode.Text(), "x.osu: not a mania chart (Mode: 0): fourbeat plays mode 3"},
        {"seven keys", sevenKeys.Text(), "x.osu:12: 7 keys: fourbeat plays 4"},
        {"a tempo past 10,000", fastTempo.Text(), "x.osu:16: a tempo outside 1 to 10,000 beats per minute"},
        {"no red line", noRedLine.Text(), "x.osu: no tempo: [TimingPoints] has no uninherited line"},
        {"a beat length that does not parse", badTiming.Text(),
         "x.osu:16: a timing point's time or beat length is not a number"},
        {"a time that does not parse", objects("64,192,100,1,0\n64,192,1e,1,0"),
         "x.osu:20: a hit object's x, time or type is not a number"},
        {"a hold end that does not parse", objects("64,192,100,128,0,end:0"),
         "x.osu:19: a hold's end time is not a number"},
        {"a time beyond 2 hours", objects("64,192,7200001,1,0"), "x.osu:19: a time beyond 2 hours"},
        {"a hold ending beyond 2 hours", objects("64,192,100,128,0,7200001:0"),
         "x.osu:19: a time beyond 2 hours"},
        {"a slider too long", objects("64,192,100,2,0,L|0:0,100000,1e300"),
         "x.osu:19: a time beyond 2 hours"},
        {"over 100,000 notes", objects(tooMany), "x.osu:100019: more than 100,000 notes"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const play::ChartOrError read = play::ReadOsuChart(c.text, "x.osu");
        EXPECT_FALSE(read.chart);
        // Compares the complete text, so a change to any message or to the line counting shows up
        // here.
        EXPECT_EQ(read.error, c.error);
    }
}

}  // namespace
