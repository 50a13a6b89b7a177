/*
 * Drives PlaySession with timed inputs and checks the judgements, the score and the recorded
 * inputs. A session is built from a chart, settings and a scoreboard. Feed takes one input,
 * AdvanceTo moves the clock on, and both first judge whatever has passed by then. Judgements go
 * out through the session's signal, and the scoreboard keeps combo, life and points. The later
 * tests let the autoplayer supply the inputs and vary the practice rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "game/play/Autoplay.h"
#include "game/play/PlaySession.h"

namespace {

using play::Grade;
using play::InputEvent;
using play::InputKind;
using play::NoteKind;

// The step, in seconds, to which the session moves the time of an input.
constexpr double Grid = play::PlaySession::TimeGrid;

play::Chart ChartOf(std::vector<play::ChartNote> notes, double lengthMs = 20000) {
    play::Chart chart;
    chart.info.difficulty = "hard";
    chart.notes = std::move(notes);
    chart.lengthMs = lengthMs;
    return chart;
}

play::ChartNote Tap(double ms, int lane) {
    return {ms, lane, NoteKind::Tap, ms};
}
play::ChartNote Flick(double ms, int lane) {
    return {ms, lane, NoteKind::Flick, ms};
}
play::ChartNote Hold(double ms, int lane, double endMs) {
    return {ms, lane, NoteKind::Hold, endMs};
}

// A session with its own scoreboard for a hard chart.
struct Play {
    // The constructor connects a handler that captures this, so a Play has to stay where it was
    // built. The scoreboard gets its multiplier and note count here, before any input can be
    // judged.
    explicit Play(const play::Chart& chart, play::PlaySettings settings = {})
        : session(chart, settings, board) {
        board.DiffTimes(play::Scoreboard::DifficultyMultiplier(chart.info.difficulty));
        board.NoteCount(static_cast<int>(chart.notes.size()));
        session.judged.Connect([this](const play::JudgedNote& note) { judged.push_back(note); });
    }
    void Feed(std::vector<InputEvent> events, double endSeconds) {
        for (const InputEvent& event : events) session.Feed(event);
        // Feeding alone judges only up to the last input. This step turns the notes after it into
        // misses.
        session.AdvanceTo(endSeconds);
    }
    // Declared ahead of the session because members are built in this order and the session's
    // constructor is handed the board.
    play::Scoreboard board;
    play::PlaySession session;
    std::vector<play::JudgedNote> judged;
};

TEST(PlaySession, APressHitsTheLanesFirstNoteOnceItIsInReach) {
    Play play(ChartOf({Tap(3000, 1), Tap(3500, 1), Tap(3000, 2)}));
    play.Feed({{2.8, 1, InputKind::Down},   // too early: nothing
               {2.99, 1, InputKind::Down},  // perfect, 10 ms early
               {3.08, 2, InputKind::Down},  // cool, 80 ms late
               {3.6, 1, InputKind::Down}},  // the second note of lane 1, 100 ms late: cool
              5);
    ASSERT_EQ(play.judged.size(), 3u);
    EXPECT_EQ(play.judged[0].grade, Grade::Perfect);
    EXPECT_NEAR(play.judged[0].errorMs, -10, 1e-3);
    EXPECT_EQ(play.judged[1].grade, Grade::Cool);
    EXPECT_EQ(play.judged[1].lane, 2);
    // The note number is the index in the chart, so 1 is the tap at 3500 ms, though it is the
    // third to be judged.
    EXPECT_EQ(play.judged[2].note, 1);
    EXPECT_EQ(play.board.Perfect(), 1);
    EXPECT_EQ(play.board.Cool(), 2);
    EXPECT_EQ(play.board.Miss(), 0);
    EXPECT_EQ(play.board.HitErrors().size(), 3u);
}

TEST(PlaySession, ANotePassedUnhitIsAMissBeforeAnyLaterInput) {
    // Lane 1's note passes at 3.109375 s; the press on lane 2 comes after it.
    Play play(ChartOf({Tap(3000, 1), Tap(3100, 2)}));
    play.session.Feed({3.12, 2, InputKind::Down});
    ASSERT_EQ(play.judged.size(), 2u);
    EXPECT_EQ(play.judged[0].grade, Grade::Miss);
    EXPECT_EQ(play.judged[1].grade, Grade::Perfect);
    // The miss is counted before the press: it breaks the combo, and the perfect then starts a new
    // one at 1. The other way round the combo would end at 0.
    EXPECT_EQ(play.board.Combo(), 1);
    EXPECT_EQ(play.board.Life(), 9);
    play.session.Feed({3.2, 1, InputKind::Down});
    EXPECT_EQ(play.judged.size(), 2u) << "the missed note is gone: nothing left to hit";
}

TEST(PlaySession, HoldsAreJudgedAtTheirHeadAndAtTheirEnd) {
    struct Case {
        const char* name;
        bool pressed;
        double releaseLateMs;  // against the hold's end; a large value: held beyond the judgement
        int misses;
        int combo;
    };
    // A finished hold adds two to the combo, one for the head and one for the end. Letting go 80
    // ms early keeps the head's perfect but misses the end, which sets the combo back to 0. A hold
    // never touched costs two misses, one at each place.
    const Case cases[] = {
        {"held through", true, 1000, 0, 2},
        {"let go at the end", true, 0, 0, 2},
        {"let go 50 ms before the end", true, -50, 0, 2},
        {"let go at the perfect window before the end", true, -62.5, 0, 2},
        {"let go 80 ms before the end", true, -80, 1, 0},
        {"let go halfway", true, -500, 1, 0},
        {"never touched", false, 0, 2, 0},
    };
    for (const Case& c : cases) {
        Play play(ChartOf({Hold(3000, 1, 4000)}));
        if (c.pressed) play.session.Feed({3.0, 1, InputKind::Down});
        // Holding is asked by lane, while HoldEnd below is asked by the note's index. The single
        // note here is index 0 on lane 1.
        EXPECT_EQ(play.session.Holding(1), c.pressed) << c.name;
        if (c.pressed)
            // Inputs are taken on the session's grid: the first step at or after the edge.
            play.session.Feed({std::ceil((play.session.HoldEnd(0) + c.releaseLateMs / 1000) / Grid) * Grid, 1,
                               InputKind::Up});
        play.session.AdvanceTo(6);
        EXPECT_EQ(play.board.Miss(), c.misses) << c.name;
        EXPECT_EQ(play.board.Combo(), c.combo) << c.name;
        EXPECT_EQ(play.board.Perfect(), c.pressed ? 1 : 0) << c.name << ": a completed end counts no perfect";
        EXPECT_FALSE(play.session.Holding(1)) << c.name;
        ASSERT_FALSE(play.judged.empty());
        EXPECT_TRUE(play.judged.back().holdEnd) << c.name;
    }
}

TEST(PlaySession, AHeldHoldTicksEveryTickOfPlayTimeAtAnyFrameRate) {
    // Hit at 1.0 s, let go at 1.75 s: ticks at 1.0, 1.2, 1.4 and 1.6 s, however the frames fall.
    for (double frame : {1 / 30.0, 1 / 60.0, 1 / 144.0, 0.37}) {
        // Ticks are 200 ms apart, counted from the hit. With frames of 0.37 s the step to 1.37 has
        // to deliver one tick and the step to 1.74 two, so a frame may owe several.
        Play play(ChartOf({Hold(1000, 1, 3000)}));
        play.session.Feed({1.0, 1, InputKind::Down});
        EXPECT_EQ(play.board.HoldTicks(), 1) << frame << ": the first comes with the hit";
        for (double now = 1.0; now < 1.75; now += frame) play.session.AdvanceTo(now);
        play.session.Feed({1.75, 1, InputKind::Up});
        play.session.AdvanceTo(2.5);
        EXPECT_EQ(play.board.HoldTicks(), 4) << frame;
        // 500 for the head, 300 of combo bonus and 4 ticks of 50 make 1000. Letting go before the
        // hold's end takes none of it back.
        EXPECT_EQ(play.board.Score(), 500 + 300 + 4 * 50)
            << frame << ": the head, the combo bonus, the ticks";
    }
}

TEST(PlaySession, InputsAreKeptOnTheTimeGridWithWhatTheyDid) {
    Play play(ChartOf({Tap(1000, 1), Hold(2000, 2, 2500), Hold(3000, 3, 3500)}));
    play.session.Feed({0.5, 1, InputKind::Down});
    play.session.Feed({1.0800001, 1, InputKind::Down});
    play.session.Feed({2.0, 2, InputKind::Down});
    // The hold ends at 2.5 s and its body is judged 78.125 ms later, so a release at 2.55 still
    // meets the hold and is recorded as Held.
    play.session.Feed({2.55, 2, InputKind::Up});
    play.session.Feed({3.0, 3, InputKind::Down});
    play.session.AdvanceTo(3.2);
    // The hold runs to 3.5 s, so a release taken at 3.2 is 300 ms too soon and is recorded as
    // Early.
    play.session.Feed({3.1, 3, InputKind::Up});  // behind what was judged: taken at 3.2
    using play::InputOutcome;
    const InputOutcome outcomes[] = {InputOutcome::None, InputOutcome::Cool,    InputOutcome::Perfect,
                                     InputOutcome::Held, InputOutcome::Perfect, InputOutcome::Early};
    const auto& inputs = play.session.Inputs();
    ASSERT_EQ(inputs.size(), std::size(outcomes));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i].outcome, outcomes[i]) << i;
        const double steps = inputs[i].event.time / Grid;
        EXPECT_EQ(steps, std::round(steps)) << i;
        // Replays keep times in ms. A time on the grid must survive the trip to ms and back
        // without losing a bit, or a replay could be judged differently from the play it came
        // from.
        EXPECT_EQ(inputs[i].event.time * 1000 / 1000, inputs[i].event.time) << i << ": ms give it back";
    }
    EXPECT_NEAR(inputs[1].event.time, 1.0800001, Grid);
    // A time behind the clock moves to the first grid step not before 3.2, never back into what
    // has been judged.
    EXPECT_EQ(inputs[5].event.time, std::ceil(3.2 / Grid) * Grid);
}

TEST(PlaySession, FlicksWantAFlickAndAPressWantsATap) {
    Play play(ChartOf({Flick(3000, 2), Tap(4000, 2)}));
    // The wrong kind of input leaves the note where it is, so the flick 50 ms later can still hit
    // it.
    play.session.Feed({3.0, 2, InputKind::Down});
    EXPECT_TRUE(play.judged.empty()) << "a press does not flick";
    play.session.Feed({3.05, 2, InputKind::Flick});
    ASSERT_EQ(play.judged.size(), 1u);
    EXPECT_EQ(play.judged[0].grade, Grade::Perfect) << "a flick is perfect anywhere it meets its note";
    play.session.Feed({4.0, 2, InputKind::Flick});
    EXPECT_EQ(play.judged.size(), 1u) << "a flick does not tap";
    EXPECT_EQ(play.board.Score(), 500 + 300);
}

TEST(PlaySession, TheTimingOffsetMakesEveryNoteArriveThatMuchLater) {
    Play play(ChartOf({Tap(3000, 1)}), {.lanes = play::LaneRules(1), .timingOffsetMs = 40});
    // Arrival is in seconds on the play clock: 3000 ms in the chart plus the 40 ms offset.
    EXPECT_FLOAT_EQ(play.session.Arrival(0), 3.04f);
    play.session.Feed({3.04, 1, InputKind::Down});
    ASSERT_EQ(play.judged.size(), 1u);
    EXPECT_NEAR(play.judged[0].errorMs, 0, 1e-3);
}

TEST(PlaySession, AnyLaneIsDrawnFromTheSeedOnceForThePlay) {
    std::vector<play::ChartNote> notes;
    // Lane 0 stands for any lane. With 300 notes each lane the draw can give should turn up.
    for (int i = 0; i < 300; ++i) notes.push_back(Tap(1000 + 100.0 * i, 0));
    // Nothing is fed to the session: the lanes can be read as soon as it is built, so they are
    // settled by the constructor.
    auto lanesOf = [&notes](std::uint64_t seed) {
        play::Scoreboard board;
        play::PlaySession session(ChartOf(notes), {.lanes = play::LaneRules(1), .seed = seed}, board);
        std::vector<int> lanes;
        for (int i = 0; i < session.NoteCount(); ++i) lanes.push_back(session.Lane(i));
        return lanes;
    };
    const std::vector<int> lanes = lanesOf(7);
    // The draw uses lanes 1 to 3. Lane 4 holds only notes that the chart puts there.
    EXPECT_EQ(std::set<int>(lanes.begin(), lanes.end()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(lanesOf(7), lanes);
    EXPECT_NE(lanesOf(8), lanes);
}

TEST(PlaySession, TheAutoplayersInputsPlayEveryNotePerfectly) {
    std::vector<play::ChartNote> notes;
    int heads = 0, holds = 0;
    for (int i = 0; i < 200; ++i) {
        // Notes on one lane come 500 ms apart and a hold lasts 400 ms, so each hold ends 100 ms
        // before its lane is needed again.
        const double at = 3000 + 125.0 * i;
        const int lane = i % 4 + 1;
        if (i % 10 == 3) {
            notes.push_back(Hold(at, lane, at + 400));
            ++holds;
        } else {
            notes.push_back(i % 7 == 0 ? Flick(at, lane) : Tap(at, lane));
        }
        ++heads;
    }
    Play play(ChartOf(notes, 30000), {.lanes = play::LaneRules(1), .timingOffsetMs = 20});
    // The events are made from the session itself, so they follow its lanes and arrival times.
    // This is why the mean error stays 0 despite the offset of 20 ms.
    play::HeadlessPlay::Run(play.session, play::Autoplay::Events(play.session));
    const play::PlayRecord record = play.board.Record(true);
    EXPECT_EQ(record.perfect, heads);
    EXPECT_EQ(record.miss, 0);
    // Each of the 200 heads counts once and each of the 20 holds once more at its end, giving 220.
    EXPECT_EQ(record.maxCombo, heads + holds);
    EXPECT_GT(record.holdTicks, 0);
    EXPECT_NEAR(record.errorMeanMs, 0, 1e-3);
    EXPECT_TRUE(record.fullCombo);
}

// At a practice rate the play clock runs `rate` times the heard time: notes keep their chart
// times on it, while the player's timing and every window a press meets are heard time, so a
// press is as perfect at 0.75x as at 1x for the same lateness to the ear.
TEST(PlaySession, AtARateTheWindowsAndTheTimingOffsetAreHeardTime) {
    for (double rate : {0.75, 1.0, 1.5}) {
        SCOPED_TRACE(rate);
        // Heard: 40 ms of timing offset; presses 50 and 90 ms late; a note left to pass.
        Play play(ChartOf({Tap(3000, 1), Tap(4000, 2), Tap(5000, 3)}), {.timingOffsetMs = 40, .rate = rate});
        // The offset is heard time and is scaled to the play clock: 40 ms become 30 ms at 0.75 and
        // 60 ms at 1.5.
        EXPECT_FLOAT_EQ(play.session.Arrival(0), static_cast<float>(3 + 0.040 * rate));
        // Turns a lateness to the ear into a time on the play clock. At 1.5, 50 ms heard are 75 ms
        // there, which would be graded cool if the windows were not scaled as well.
        const auto lateBy = [&](int note, double heardMs) {
            return play.session.Arrival(note) + heardMs / 1000 * rate;
        };
        play.Feed({{lateBy(0, 50), 1, InputKind::Down}, {lateBy(1, 90), 2, InputKind::Down}}, lateBy(2, 109));
        ASSERT_EQ(play.judged.size(), 2u) << "the third note is still in reach 109 ms after its time";
        EXPECT_EQ(play.judged[0].grade, Grade::Perfect);
        EXPECT_NEAR(play.judged[0].errorMs, 50, 1e-3);
        EXPECT_EQ(play.judged[1].grade, Grade::Cool);
        EXPECT_NEAR(play.judged[1].errorMs, 90, 1e-3);
        // The reach ends at 109.375 ms heard, so one more millisecond turns the waiting note into
        // a miss.
        play.session.AdvanceTo(lateBy(2, 110));
        ASSERT_EQ(play.judged.size(), 3u);
        EXPECT_EQ(play.judged[2].grade, Grade::Miss);
    }
}

// The autoplayer at any rate earns exactly the figures of 1x: the holds tick on the play
// clock, as the lanes move.
TEST(PlaySession, TheAutoplayersFiguresAreTheSameAtEveryRate) {
    std::vector<play::ChartNote> notes;
    for (int i = 0; i < 60; ++i) {
        const double at = 3000 + 250.0 * i;
        // A 730 ms hold ticks at 0, 200, 400 and 600 ms. Its end lies well away from a tick, so a
        // release moved by a grid step doesn't change the count.
        notes.push_back(i % 5 == 2 ? Hold(at, i % 4 + 1, at + 730) : Tap(at, i % 4 + 1));
    }
    const auto recordAt = [&](double rate) {
        Play play(ChartOf(notes, 20000), {.rate = rate});
        play::HeadlessPlay::Run(play.session, play::Autoplay::Events(play.session));
        return play.board.Record(true);
    };
    const play::PlayRecord atOne = recordAt(1);
    // Without these two checks the comparison below would also pass for plays that all failed, or
    // had no ticks.
    ASSERT_EQ(atOne.miss, 0);
    ASSERT_GT(atOne.holdTicks, 0);
    for (double rate : {0.75, 0.85, 1.5}) {
        const play::PlayRecord record = recordAt(rate);
        EXPECT_EQ(record.score, atOne.score) << rate;
        EXPECT_EQ(record.perfect, atOne.perfect) << rate;
        EXPECT_EQ(record.holdTicks, atOne.holdTicks) << rate;
        EXPECT_EQ(record.miss, 0) << rate;
    }
}

}  // namespace
