/*
 * Feeds small simfile texts to `play::ReadSimfile` and checks the list of results that comes back.
 * A result holds either a chart or an error that begins with the file name given to the call. Most
 * texts come from `Sm`, whose fixed header lets a case add just the tags and rows it is about and
 * keeps line numbers predictable. The table tests compare note times in milliseconds, lanes
 * counted from 1, hold ends and the counts of skipped notes. The others cover song details, charts
 * with timing of their own, and the exact wording of refusals.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ExpectNotes.h"
#include "game/play/readers/SimfileReader.h"

namespace {

// A .sm song at 120 beats per minute (500 ms a beat) with one dance-single chart.
std::string Sm(const std::string& tags, const std::string& notes) {
    return "#TITLE:Fixture;\n#MUSIC:song.ogg;\n#OFFSET:0;\n#BPMS:0=120;\n" + tags +
           "\n#NOTES:\n     dance-single:\n     :\n     Hard:\n     9:\n     0,0,0,0,0:\n" + notes + "\n;\n";
}

// `notes` holds the time, the lane and, for a hold or roll, the end time. `skipped` is compared
// whole, so an empty map also demands that nothing was skipped.
struct Case {
    const char* name;
    std::string text;
    std::vector<ExpectedNote> notes;
    std::map<std::string, int> skipped;
};

// A row's time is the time of its beat less the offset: with #OFFSET 0.25, beat 1 at 500 ms is
// expected at 250, and with -0.060 beat 0 is expected at 60.
TEST(SimfileReader, ReadsTheNotesOfTheTable) {
    // A measure lasts 2000 ms at 120 beats per minute, whatever its row count, so row 11 of 12 in
    // the second measure falls at 2000 + 11 * 2000 / 12. With three changes on beat 1 the order
    // matters: 500 ms plus the 250 ms delay gives the note at 750, then the 500 ms stop and one
    // beat at 60 give 2250. The three unmatched are a 3 with no head, a head cut off by a tap in
    // its lane and a head still open at the end. A warp from beat 1 to 2 skips the note on beat 1
    // but keeps the one on beat 2, at 500 ms.
    const std::vector<Case> cases{
        {"a tap in each lane, a beat apart",
         Sm("", "1000\n0100\n0010\n0001"),
         {{0, 1}, {500, 2}, {1000, 3}, {1500, 4}},
         {}},
        {"a negative offset plays beat 0 later",
         Sm("#OFFSET:-0.060;", "1000\n0000\n0000\n0000"),
         {{60, 1}},
         {}},
        {"a positive offset plays it earlier", Sm("#OFFSET:0.25;", "0000\n1000\n0000\n0000"), {{250, 1}}, {}},
        {"any row count that divides 192; sub-millisecond times kept",
         Sm("",
            "1000\n0100\n0010\n,\n1000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0000\n0001"),
         {{0, 1}, {2000.0 / 3, 2}, {4000.0 / 3, 3}, {2000, 1}, {2000 + 11 * 2000.0 / 12, 4}},
         {}},
        {"holds and rolls end at the next 3 of their lane",
         Sm("", "2004\n0000\n3100\n0003\n,\n0000\n0000\n0000\n0000"),
         {{0, 1, 1000}, {0, 4, 1500}, {1000, 2}},
         {}},
        {"an unmatched 3 is ignored and an unmatched head dropped, each counted",
         Sm("", "3200\n0100\n2000\n0000"),
         {{500, 2}},
         {{"unmatched", 3}}},
        {"lifts are taps; mines, fakes and keysounds are skipped; keysound suffixes too",
         Sm("", "L[3]M0F\n0K1[12]0\n0000\n0000"),
         {{0, 1}, {500, 3}},
         {{"mines", 1}, {"fakes", 1}, {"keysounds", 1}}},
        {"a tempo change takes effect from its beat",
         Sm("#BPMS:0=120,\n2=60;", "1000\n0100\n0010\n0001"),
         {{0, 1}, {500, 2}, {1000, 3}, {2000, 4}},
         {}},
        {"a note on a stop's row is hit before the stop",
         Sm("#STOPS:1=0.5;", "1000\n0100\n0010\n0000"),
         {{0, 1}, {500, 2}, {1500, 3}},
         {}},
        {"#FREEZES is #STOPS; a stop off the note rows",
         Sm("#FREEZES:1.5=0.25;", "0000\n1000\n0100\n0000"),
         {{500, 1}, {1250, 2}},
         {}},
        {"a note on a delay's row is hit after the delay",
         Sm("#DELAYS:1=0.5;", "1000\n0100\n0010\n0000"),
         {{0, 1}, {1000, 2}, {1500, 3}},
         {}},
        {"a tempo change, delay and stop on one row",
         Sm("#BPMS:0=120,1=60;\n#DELAYS:1=0.25;\n#STOPS:1=0.5;", "0000\n1000\n0100\n0000"),
         {{750, 1}, {2250, 2}},
         {}},
        {"a hold across a stop ends after it",
         Sm("#STOPS:1=0.5;", "2000\n0000\n3000\n0000"),
         {{0, 1, 1500}},
         {}},
        {"notes in a warp are skipped; the warp takes no time",
         Sm("#WARPS:1=1;", "1000\n0100\n0010\n0001"),
         {{0, 1}, {500, 3}, {1000, 4}},
         {{"warped", 1}}},
        {"comments, a missing ';' and blank lines",
         "#TITLE:x // the name\n#BPMS:0=120\n#NOTES:dance-single::Easy:1:"
         ":\n// first measure\n1000\n\n0100\n0010\n0001\n;",
         {{0, 1}, {500, 2}, {1000, 3}, {1500, 4}},
         {}},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so the trace is what tells which one failed.
        SCOPED_TRACE(c.name);
        const auto results = play::ReadSimfile(c.text, "fixture.sm");
        ASSERT_EQ(results.size(), 1u);
        // `chart` must be set before it is dereferenced below; the streamed error gives the reason
        // when it is not.
        ASSERT_TRUE(results[0].chart) << results[0].error;
        ExpectNotes(results[0].chart->chart, c.notes);
        EXPECT_EQ(results[0].chart->skipped, c.skipped);
    }
}

// Results keep the order of the charts in the text, and a chart that is refused takes its own
// place among them without costing its neighbours theirs.
TEST(SimfileReader, ReadsWhatTheSongAndEachChartSay) {
    const std::string text =
        "#TITLE:Fixture Tune;\n#ARTIST:Synth "
        "Band;\n#MUSIC:tune.ogg;\n#BANNER:banner.png;\n#BACKGROUND:bg.png;\n"
        "#OFFSET:0;\n#BPMS:0=150;\n#SAMPLESTART:12.5;\n"
        "#NOTES:dance-single:Blaster:Edit:12:0,0,0,0,0:1000\n0000\n0000\n0000\n;\n"
        "#NOTES:dance-double::Hard:9:0,0,0,0,0:10000000\n00000000\n00000000\n00000000\n;\n"
        "#NOTES:dance-single::Medium:5:0,0,0,0,0:0001\n0000\n0000\n0000\n;\n";
    const auto results = play::ReadSimfile(text, "tune.sm");
    ASSERT_EQ(results.size(), 3u);
    ASSERT_TRUE(results[0].chart) << results[0].error;
    const play::ChartInfo& info = results[0].chart->chart.info;
    EXPECT_EQ(info.title, "Fixture Tune");
    EXPECT_EQ(info.artist, "Synth Band");
    EXPECT_EQ(info.audioFile, "tune.ogg");
    // The text has a banner as well; the background must come from #BACKGROUND.
    EXPECT_EQ(info.background, "bg.png");
    // #SAMPLESTART is in seconds: 12.5 becomes 12500 ms.
    EXPECT_EQ(info.previewMs, 12500);
    EXPECT_EQ(info.bpm, 150);
    // The first chart is an Edit with the description "Blaster", and the description is what it
    // shows. The third has no description and shows its difficulty, "Medium".
    EXPECT_EQ(info.difficulty, "Blaster");
    EXPECT_EQ(results[0].chart->meter, 12);
    EXPECT_EQ(results[1].error, "tune.sm:14: dance-double: fourbeat plays dance-single");
    ASSERT_TRUE(results[2].chart) << results[2].error;
    EXPECT_EQ(results[2].chart->chart.info.difficulty, "Medium");
    EXPECT_EQ(results[2].chart->meter, 5);
    // Both charts come from one file with the same song tags, so the hash has to depend on the
    // chart itself.
    EXPECT_NE(results[0].chart->chart.hash, results[2].chart->chart.hash);
}

// One set of rows is read under three timings, so differences in the expected times come from the
// tags alone. The song's timing puts beat 1 at 100 + 500 = 600 ms, and its stop of 1 s moves beat
// 2 from 1100 to 2100. The third chart has 250 ms a beat and a delay on beat 1: 250 + 1000 = 1250,
// then 1500.
TEST(SimfileReader, SscChartsKeepTimingOfTheirOwn) {
    const std::string song = "#VERSION:0.83;\n#TITLE:Split;\n#OFFSET:-0.1;\n#BPMS:0=120;\n#STOPS:1=1;\n";
    const std::string notes = "#NOTES:\n1000\n0100\n0010\n0000\n;\n";
    const std::string text =
        song + "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Easy;\n#METER:3;\n" + notes +
        "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Hard;\n#METER:8;\n#BPMS:0=60;\n" + notes +
        "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Challenge;\n#METER:10;\n"
        "#OFFSET:0;\n#BPMS:0=240;\n#DELAYS:1=1;\n" +
        notes;
    const auto results = play::ReadSimfile(text, "split.ssc");
    ASSERT_EQ(results.size(), 3u);
    for (const auto& result : results) ASSERT_TRUE(result.chart) << result.error;
    // The song's timing, its stop included.
    ExpectNotes(results[0].chart->chart, {{100, 1}, {600, 2}, {2100, 3}});
    // A tempo of its own: none of the song's stops, but the song's offset.
    ExpectNotes(results[1].chart->chart, {{100, 1}, {1100, 2}, {2100, 3}});
    // An offset and a delay of its own.
    ExpectNotes(results[2].chart->chart, {{0, 1}, {1250, 2}, {1500, 3}});
    // The tempo shown is the chart's own as well, not the song's 120.
    EXPECT_EQ(results[1].chart->chart.info.bpm, 60);
    EXPECT_EQ(results[2].chart->meter, 10);

    // Before split timing a chart's own tags are not read.
    std::string old = text;
    // The version is the first place "0.83" occurs, and the new text has the same length, so
    // nothing else in the file changes. The second chart, at 60 beats per minute a moment ago,
    // must now give the times of the song's timing.
    old.replace(old.find("0.83"), 4, "0.60");
    const auto oldResults = play::ReadSimfile(old, "split.ssc");
    ASSERT_EQ(oldResults.size(), 3u);
    ASSERT_TRUE(oldResults[1].chart) << oldResults[1].error;
    ExpectNotes(oldResults[1].chart->chart, {{100, 1}, {600, 2}, {2100, 3}});
}

// Each case yields a single result with no chart, even the text that has no chart at all; that
// one's error names the file without a line.
TEST(SimfileReader, RefusesWhatItCannotPlayNamingTheFileAndLine) {
    struct Refused {
        const char* name;
        std::string text;
        std::string error;
    };
    std::string rows193;
    for (int i = 0; i < 193; ++i) rows193 += "0000\n";
    std::string past2Hours = "#BPMS:0=1;\n#NOTES:dance-single::Easy:1::";
    for (int i = 0; i < 31; ++i) past2Hours += "0000\n,\n";
    past2Hours += "1000\n;";
    std::string tooMany;
    for (int i = 0; i < 25'001; ++i) tooMany += "1111\n0000\n0000\n0000\n,\n";
    tooMany += "0000";
    const std::vector<Refused> cases{
        {"a measure over 192 rows", Sm("", rows193), "x.sm:204: a measure over 192 rows"},
        {"rows that do not divide 192", Sm("", "1000\n0000\n0000\n0000\n0000"),
         "x.sm:12: a measure of 5 rows: the rows of a measure must divide 192"},
        {"a tempo of 0", Sm("#BPMS:0=120,\n4=0;", ""),
         "x.sm:6: #BPMS: a tempo outside 1 to 10,000 beats per minute"},
        {"a tempo past 10,000", Sm("#BPMS:0=10001;", ""),
         "x.sm:5: #BPMS: a tempo outside 1 to 10,000 beats per minute"},
        {"a stop over 60 s", Sm("#STOPS:1=60.5;", ""),
         "x.sm:5: #STOPS: a stop or delay outside 0 to 60 seconds"},
        {"a negative delay", Sm("#DELAYS:1=-1;", ""),
         "x.sm:5: #DELAYS: a stop or delay outside 0 to 60 seconds"},
        {"a tempo that does not parse", Sm("#BPMS:0=fast;", ""),
         "x.sm:5: #BPMS: \"beat=value\" is not two numbers"},
        {"an offset that does not parse", "#OFFSET:soon;\n#BPMS:0=120;",
         "x.sm:1: #OFFSET is not a number of seconds within 2 hours"},
        {"a meter that does not parse", "#BPMS:0=120;\n#NOTES:dance-single::Hard:nine::1000;",
         "x.sm:2: the meter is not a number"},
        {"no tempo", "#NOTES:dance-single::Hard:1::1000;", "x.sm:1: no tempo: #BPMS is missing or empty"},
        {"a row of 5 lanes", Sm("", "10000\n0000\n0000\n0000"),
         "x.sm:12: a row of more than 4 lanes: dance-single has 4"},
        {"a row of 3 lanes", Sm("", "1000\n000\n0000\n0000"),
         "x.sm:13: a row of 3 lanes: dance-single has 4"},
        {"a note beyond 2 hours", past2Hours, "x.sm:64: a note beyond 2 hours"},
        {"over 100,000 notes", Sm("#BPMS:0=10000;", tooMany), "x.sm:125012: more than 100,000 notes"},
        {"no charts", "#TITLE:x;\n#BPMS:0=120;", "x.sm: no charts"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        const auto results = play::ReadSimfile(c.text, "x.sm");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].chart);
        EXPECT_EQ(results[0].error, c.error);
    }
}

}  // namespace
