// Charts made from the song sources: pace per difficulty, note variety, holds that leave
// their lane clear, and every note on a sound of the song.

#include <gtest/gtest.h>

#include <cmath>

#include "tools/songsynth/Arrangement.h"
#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/ContentPlan.h"

namespace songsynth {
namespace {

// The song pointer borrows from the static plan inside AllCharts, while events and charts are held
// by value, so a Made must not outlive that plan.
struct Made {
    const Song* song;
    std::vector<Event> events;
    std::vector<Chart> charts;
};

// Loads, arranges and charts the whole catalogue on the first call and hands the same vector to
// every later one, so the tests share one run and must not depend on changing it. The plan is
// static as well because each Made points into its songs, and it is declared first because the
// lambda fills it.
const std::vector<Made>& AllCharts() {
    static ContentPlan plan;
    static std::vector<Made> all = [] {
        std::string error;
        plan = *LoadPlan(std::filesystem::path(FOURBEAT_SOURCE_DIR) / "tools/songs", error);
        std::vector<Made> out;
        for (const auto& entry : plan.catalogue.songs) {
            const Song& song = plan.songs.at(entry.source);
            auto events = Arrange(song);
            out.push_back({&song, events, MakeCharts(song, events)});
        }
        return out;
    }();
    return all;
}

bool IsHold(const ChartNote& n) {
    return n.type == 3 || n.type == 4;
}

// Gives notes per second between the first and last note, so silence before and after them does
// not count, and both notes of a chord do: 121 notes from 3000 to 63000 ms give 121 / 60, about
// 2.02. The chart must not be empty, and its first and last times must differ.
double Rate(const Chart& chart) {
    return chart.notes.size() / ((chart.notes.back().timeMs - chart.notes.front().timeMs) / 1000.0);
}

TEST(ChartMaker, TwelveSongsOfSixtyToOneHundredFiftySecondsAtVariedTempi) {
    int songs = 0, slow = 0, fast = 0;
    for (const Made& made : AllCharts()) {
        if (!made.song->script.empty()) continue;
        ++songs;
        EXPECT_GE(made.song->MusicSeconds(), 60) << made.song->name;
        EXPECT_LE(made.song->MusicSeconds(), 150) << made.song->name;
        // Each comparison adds 0 or 1, so a song at exactly 100 bpm counts as slow and one at
        // exactly 160 as fast.
        slow += made.song->bpm <= 100;
        fast += made.song->bpm >= 160;
    }
    EXPECT_GE(songs, 12);
    EXPECT_GE(slow, 2);
    EXPECT_GE(fast, 2);
}

TEST(ChartMaker, NoNoteBeforeItCanAppearAtTheFarEndOfItsLane) {
    for (const Made& made : AllCharts()) {
        if (!made.song->script.empty()) continue;  // the tutorial's notes are written by hand
        for (const Chart& chart : made.charts) {
            // front() below is undefined on an empty chart, so this has to stop the test rather
            // than merely record a failure.
            ASSERT_FALSE(chart.notes.empty());
            EXPECT_GE(chart.notes.front().timeMs, 3000) << made.song->name << " " << chart.difficulty;
        }
    }
}

TEST(ChartMaker, EachDifficultyKeepsItsPace) {
    struct Pace {
        const char* difficulty;
        double low, high;
    };
    // Listed in the order MakeCharts must return its charts, since both are read with the same
    // index. The ranges leave gaps between them, so a chart at 2.2 notes per second fits no
    // difficulty.
    const Pace paces[] = {{"easy", 1.0, 2.0}, {"normal", 2.5, 3.5}, {"hard", 4.5, 6.5}};
    for (const Made& made : AllCharts()) {
        if (!made.song->script.empty()) continue;
        // Must abort on a mismatch, because the loop below indexes three charts without checking
        // again.
        ASSERT_EQ(made.charts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(made.charts[i].difficulty, paces[i].difficulty);
            EXPECT_GE(Rate(made.charts[i]), paces[i].low) << made.song->name << " " << paces[i].difficulty;
            EXPECT_LE(Rate(made.charts[i]), paces[i].high) << made.song->name << " " << paces[i].difficulty;
        }
    }
}

TEST(ChartMaker, HardChartsMixFlicksHoldsAndChordsWhileEasyStaysMostlySingle) {
    int anyLane = 0, altHolds = 0;
    for (const Made& made : AllCharts()) {
        if (!made.song->script.empty()) continue;
        for (const Chart& chart : made.charts) {
            int flicks = 0, holds = 0, chords = 0;
            for (size_t i = 0; i < chart.notes.size(); ++i) {
                flicks += chart.notes[i].type == 2;
                holds += IsHold(chart.notes[i]);
                altHolds += chart.notes[i].type == 4;
                anyLane += chart.notes[i].lane == 0;
                // Counts each note that shares its time with the one before it, so a pair adds
                // one. This only works while the notes are ordered by time.
                chords += i > 0 && chart.notes[i].timeMs == chart.notes[i - 1].timeMs;
            }
            if (chart.difficulty == "hard") {
                EXPECT_GT(flicks, 0) << made.song->name;
                EXPECT_GT(holds, 5) << made.song->name;
                EXPECT_GT(chords, 5) << made.song->name;
            }
            if (chart.difficulty == "easy") {
                // The limit is a share of the notes: in a chart of 200, eleven chords pass and
                // twelve do not.
                EXPECT_LT(chords, chart.notes.size() * 0.06) << made.song->name;
            }
        }
    }
    // These two are summed over all generated songs and difficulties, so a single chart may lack
    // lane 0 notes or type 4 holds.
    EXPECT_GT(anyLane, 0);
    EXPECT_GT(altHolds, 0);
}

TEST(ChartMaker, HoldsLeaveTheirLaneClearAndChordsUseTwoLanes) {
    for (const Made& made : AllCharts()) {
        for (const Chart& chart : made.charts) {
            // Hold lengths are in beats and note times in milliseconds. At 120 bpm a beat is 500
            // ms, so a hold of length 2 starting at 4000 ends at 5000.
            const double beatMs = 60000.0 / chart.bpm;
            for (size_t i = 0; i < chart.notes.size(); ++i) {
                const ChartNote& n = chart.notes[i];
                ASSERT_GE(n.lane, 0);
                ASSERT_LE(n.lane, 4);
                if (i > 0) {
                    // Time order is asserted first because the chord check looks only at the
                    // neighbouring note and the hold scan stops at the first note past the end.
                    ASSERT_GE(n.timeMs, chart.notes[i - 1].timeMs);
                }
                if (i > 0 && n.timeMs == chart.notes[i - 1].timeMs) {
                    EXPECT_NE(n.lane, chart.notes[i - 1].lane) << made.song->name << " " << n.timeMs;
                }
                if (!IsHold(n)) continue;
                EXPECT_GT(n.length, 0);
                EXPECT_NE(n.lane, 0);
                const double end = n.timeMs + n.length * beatMs;
                // The chart's time is in seconds, so a hold has to be released before or at the
                // end of the chart.
                EXPECT_LE(end, chart.time * 1000);
                // The end itself is included: a note in the same lane at the very moment of
                // release also fails.
                for (size_t j = i + 1; j < chart.notes.size() && chart.notes[j].timeMs <= end; ++j) {
                    const int lane = chart.notes[j].lane;
                    // A lane 0 note clashes with a hold in lanes 1 to 3 but may fall inside one in
                    // lane 4.
                    EXPECT_FALSE(lane == n.lane || (lane == 0 && n.lane <= 3))
                        << made.song->name << " " << chart.difficulty << ": note at " << chart.notes[j].timeMs
                        << " ms falls inside the hold at " << n.timeMs << " ms";
                }
            }
        }
    }
}

TEST(ChartMaker, EveryNoteSitsOnASoundOfTheSong) {
    for (const Made& made : AllCharts()) {
        std::vector<double> onsets;
        for (const Event& e : made.events) {
            // Pads are left out, so a note that coincides with nothing but a pad fails. The binary
            // search below needs ascending times, which come from the order of Arrange's events.
            if (e.part != Part::Pad) onsets.push_back(e.time * 1000);
        }
        for (const Chart& chart : made.charts) {
            for (const ChartNote& n : chart.notes) {
                // Starting 0.1 ms early lets an onset slightly before the note be found: for a
                // note at 1500, an onset at 1499.95 is the first one not below 1499.9.
                auto near = std::lower_bound(onsets.begin(), onsets.end(), n.timeMs - 0.1);
                EXPECT_TRUE(near != onsets.end() && std::fabs(*near - n.timeMs) <= 0.1)
                    << made.song->name << " " << chart.difficulty << ": no sound at " << n.timeMs << " ms";
            }
        }
    }
}

TEST(ChartMaker, TutorialShowsTapsThenAFlickAHoldAChordThenAMix) {
    const Made* tutorial = nullptr;
    for (const Made& made : AllCharts()) {
        if (made.song->name == "Novice Practice") tutorial = &made;
    }
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->charts.size(), 1u);
    const auto& notes = tutorial->charts[0].notes;
    ASSERT_GE(notes.size(), 30u);
    EXPECT_LE(tutorial->song->bpm, 90);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(notes[i].type, 1) << i;
    // The size of the list stands for "not found". A missing flick or hold then fails the strict
    // comparisons below, and a missing chord fails the limit of 24, as there are at least 30
    // notes.
    size_t firstFlick = notes.size(), firstHold = notes.size(), firstChord = notes.size();
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].type == 2 && firstFlick == notes.size()) firstFlick = i;
        if (IsHold(notes[i]) && firstHold == notes.size()) firstHold = i;
        // The match is seen at the chord's second note, so the index is moved back to its first.
        if (i > 0 && notes[i].timeMs == notes[i - 1].timeMs && firstChord == notes.size()) firstChord = i - 1;
    }
    EXPECT_LT(firstFlick, firstHold);
    EXPECT_LT(firstHold, firstChord);
    ASSERT_LT(firstChord, 24u);  // the guide only looks at the first 24 notes
    bool mixedFlick = false, mixedHold = false, mixedTap = false;
    // Skips both notes of the first chord, so the mix has to come from what follows it.
    for (size_t i = firstChord + 2; i < notes.size(); ++i) {
        mixedFlick |= notes[i].type == 2;
        mixedHold |= IsHold(notes[i]);
        mixedTap |= notes[i].type == 1;
    }
    EXPECT_TRUE(mixedFlick && mixedHold && mixedTap);
    EXPECT_EQ(tutorial->charts[0].difficulty, "easy");
}

}  // namespace
}  // namespace songsynth
