/*
 * Replays recorded or hand-written input events and checks that they earn the same judgements and
 * figures again. ReplayCheck runs a replay against its chart and returns a verdict, which holds
 * the figures earned, whether they match and the first difference in words. Most tests follow one
 * path: Sloppy makes imperfect inputs, Recorded plays them into a replay, ReplayFormat writes and
 * reads it back, and ReplayCheck judges the result. Chart, seed and settings must be the same on
 * both sides, since each of them changes what a press meets.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/play/Autoplay.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace {

using play::InputKind;

// Taps and holds on every lane, 400 ms apart; "any lane" notes among them.
std::string ChartText() {
    // Sixteen notes from 2000 to 8000 ms. Every third is a hold, which makes five (i = 2, 5, 8,
    // 11, 14), each lasting half a beat, or 250 ms at 120 bpm. Rows 0, 5, 10 and 15 leave their
    // lane to the seed.
    std::string rows;
    for (int i = 0; i < 16; ++i) {
        const int lane = i % 5;  // 0: any lane
        const int type = i % 3 == 2 ? 3 : 1;
        rows += (rows.empty() ? "" : ",") + std::string("[") + std::to_string(2000 + 400 * i) + "," +
                std::to_string(lane) + "," + std::to_string(type) + ",0.5]";
    }
    return R"({"song":{"bpm":120,"time":12,"difficulty":"hard","noteList":[)" + rows + "]}}";
}

play::PlayChart Chart() {
    return *play::PlayChart::FromJson(ChartText());
}

play::Replay ReplayOf(const play::PlayChart& chart) {
    // Holds no events and no figures yet, so a check of it has nothing to disagree with. The
    // chart's hash ties it to the exact text it was made from.
    play::Replay replay;
    replay.chart = {chart.chart.hash, "test", "hard"};
    replay.seed = 7;
    return replay;
}

// What a player pressing every note `lateMs` late would leave: its lanes as the seed draws them.
std::vector<play::ReplayEvent> PressesLate(const play::PlayChart& chart, std::uint64_t seed, double lateMs) {
    std::vector<play::ChartNote> notes = chart.chart.notes;
    // Uses the session's own draw with the same seed. Drawn in another way, the presses for lane 0
    // notes would land on lanes where no note is waiting.
    play::PlaySession::DrawAnyLanes(notes, seed);
    std::vector<play::ReplayEvent> events;
    for (const play::ChartNote& note : notes) {
        // A hold is released at its own end, however late the press was. With holds of 250 ms,
        // lateMs must stay below that or the release would come before the press.
        const double up = note.kind == play::NoteKind::Hold ? note.endMs : note.timeMs + lateMs + 50;
        // No outcome is given, so the check has only the times to go by.
        events.push_back({note.timeMs + lateMs, note.lane, InputKind::Down, std::nullopt});
        events.push_back({up, note.lane, InputKind::Up, std::nullopt});
    }
    return events;
}

// The lanes a seed gives "any lane" notes are the same in every build, whatever its C++
// library, and the ones kept replays were played with.
TEST(ReplayCheck, ASeedDrawsTheSameAnyLanesInEveryBuild) {
    struct Case {
        std::uint64_t seed;
        std::vector<int> lanes;
    };
    // These lanes are fixed for good: another result would move the notes under replays already
    // kept. The standard leaves the algorithm of std::uniform_int_distribution to each library, so
    // a draw built on it could not promise them. The last seed is above the signed 64-bit range
    // and needs the unsigned type.
    for (const Case& c :
         {Case{0, {1, 3, 1, 2, 2, 1, 2, 2, 3, 3, 2, 2}}, Case{7, {3, 3, 1, 3, 1, 1, 3, 3, 1, 3, 3, 2}},
          Case{13903639041419211148u, {3, 2, 2, 3, 3, 3, 2, 1, 1, 1, 2, 1}}}) {
        // Notes of fixed lanes between them take no draw.
        std::vector<play::ChartNote> notes;
        for (std::size_t i = 0; i < c.lanes.size(); ++i) {
            notes.push_back({.timeMs = 1000.0 * i, .lane = 0});
            notes.push_back({.timeMs = 1000.0 * i + 500, .lane = 4});
        }
        play::PlaySession::DrawAnyLanes(notes, c.seed);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < notes.size(); i += 2) {
            drawn.push_back(notes[i].lane);
            // Fixed notes keep their lane and also use up no random number. If they did, every
            // later draw would shift.
            EXPECT_EQ(notes[i + 1].lane, 4);
        }
        EXPECT_EQ(drawn, c.lanes) << c.seed;
    }
}

TEST(ReplayCheck, AHandWrittenReplayIsJudgedByItsEventsTimes) {
    const play::PlayChart chart = Chart();
    struct Case {
        double lateMs;
        int perfect;
        int cool;
    };
    // 30 ms lies in the perfect window and 80 ms in the cool one. 130 ms is past the reach of
    // 109.375 ms and still 270 ms ahead of the next note, so those presses hit nothing.
    for (const Case& c : {Case{30, 16, 0}, Case{80, 0, 16}, Case{130, 0, 0}}) {
        play::Replay replay = ReplayOf(chart);
        replay.events = PressesLate(chart, replay.seed, c.lateMs);
        const play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, replay);
        EXPECT_TRUE(verdict.matches) << c.lateMs << ": nothing to compare with";
        EXPECT_EQ(verdict.figures.perfect, c.perfect) << c.lateMs;
        EXPECT_EQ(verdict.figures.cool, c.cool) << c.lateMs;
        if (c.perfect + c.cool > 0) {
            EXPECT_EQ(verdict.figures.miss, 0) << c.lateMs;
            EXPECT_NEAR(verdict.figures.errorMeanMs, c.lateMs, 1e-3) << c.lateMs;
            EXPECT_TRUE(verdict.figures.completed);
        } else {
            EXPECT_TRUE(verdict.figures.errorsMs.empty()) << c.lateMs << ": every press came too late";
            EXPECT_FALSE(verdict.figures.completed) << "out of life after ten misses";
        }
    }
}

// A play's replay as the game makes it, on `replay`'s settings: the session's inputs, judged up
// to the end.
play::Replay Recorded(const play::PlayChart& chart, const std::vector<play::InputEvent>& inputs, double frame,
                      play::Replay replay) {
    // Built from the replay's own life and settings, as the check will do later. The caller must
    // therefore set seed, rate and life before passing the replay in.
    play::Scoreboard board(replay.life);
    chart.SetUp(board);
    play::PlaySession session(chart.chart, play::ReplayCheck::SettingsOf(replay), board);
    play::HeadlessPlay::Run(session, inputs, frame);
    for (const play::TakenInput& input : session.Inputs())
        replay.events.push_back({input.event.time * 1000, input.event.lane, input.event.kind, input.outcome});
    // The end is where the session stopped judging, which can be after the last input. Judgements
    // that need no input, such as late misses, fall in that stretch.
    replay.endMs = session.JudgedUpTo() * 1000;
    replay.figures = play::ReplayFigures::Of(board, true);
    return replay;
}

// The autoplayer's inputs, each moved by up to 120 ms either way, a few left out.
std::vector<play::InputEvent> Sloppy(const play::PlayChart& chart, std::uint64_t seed) {
    play::Scoreboard board;
    play::PlaySession session(chart.chart, {.seed = seed}, board);
    std::vector<play::InputEvent> inputs;
    // The generator's seed is fixed, so calls with the same arguments repeat the same errors; the
    // seed argument only decides the lanes. The standard doesn't fix the numbers of
    // uniform_real_distribution across libraries, so the tests ask for some misses and some cools
    // rather than exact counts.
    std::mt19937 random(3);
    // 120 ms is a little more than the reach of 109.375 ms, so a few presses miss their note
    // altogether.
    std::uniform_real_distribution<double> off(-0.12, 0.12);
    for (play::InputEvent event : play::Autoplay::Events(session)) {
        if (random() % 10 == 0) continue;
        event.time += off(random);
        inputs.push_back(event);
    }
    // Moving the times can put neighbours out of order. The session takes an input that lies
    // behind its clock at the later time, so an unsorted list would lose the times intended here.
    std::stable_sort(inputs.begin(), inputs.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return inputs;
}

TEST(ReplayCheck, APlaysReplayEarnsItsFiguresAgainWhateverItsFrameRateWas) {
    const play::PlayChart chart = Chart();
    const std::vector<play::InputEvent> inputs = Sloppy(chart, 7);
    for (double frame : {1 / 30.0, 1 / 60.0, 1 / 144.0}) {
        const play::Replay replay = Recorded(chart, inputs, frame, ReplayOf(chart));
        // A play without misses, cools or ticks would prove little, so these make sure that the
        // inputs contain them.
        ASSERT_GT(replay.figures->miss, 0) << "a play with every kind of judgement";
        ASSERT_GT(replay.figures->cool, 0);
        ASSERT_GT(replay.figures->holdTicks, 0);
        // Through the file, as it is kept.
        const play::ReplayReading reading = play::ReplayFormat::Read(play::ReplayFormat::File(replay));
        ASSERT_TRUE(reading.replay) << reading.error;
        const play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, *reading.replay);
        EXPECT_TRUE(verdict.matches) << frame << ": " << verdict.difference;
        // Compares the figures as a whole, so a frame rate that shifted a single error or tick
        // would fail.
        EXPECT_EQ(verdict.figures, *replay.figures) << frame;
    }
}

TEST(ReplayCheck, ATamperedReplayNamesWhatWasJudgedOtherwise) {
    const play::PlayChart chart = Chart();
    const play::Replay played = Recorded(chart, Sloppy(chart, 7), 1 / 60.0, ReplayOf(chart));
    std::size_t perfect = 0;
    while (played.events[perfect].outcome != play::InputOutcome::Perfect) ++perfect;

    play::Replay moved = played;
    // Moves one press that was recorded as perfect. One that was on time would now be 80 ms late
    // and judged cool, which contradicts its recorded outcome.
    moved.events[perfect].timeMs += 80;
    play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, moved);
    EXPECT_FALSE(verdict.matches);
    // The message counts events from 1, the vector from 0.
    EXPECT_NE(verdict.difference.find("event " + std::to_string(perfect + 1) + " ("), std::string::npos)
        << verdict.difference;
    EXPECT_NE(verdict.difference.find("the replay says perfect"), std::string::npos) << verdict.difference;

    play::Replay claimed = played;
    // Events and outcomes still agree here. Only the total is raised, so the difference has to be
    // found in the figures.
    claimed.figures->score += 100;
    verdict = play::ReplayCheck::Run(chart, claimed);
    EXPECT_FALSE(verdict.matches);
    EXPECT_NE(verdict.difference.find("score"), std::string::npos) << verdict.difference;
    EXPECT_EQ(verdict.figures, *played.figures) << "what the events earn, not what the replay claims";

    // The added space leaves every note as it was but changes the hash, and that alone makes it
    // another chart.
    play::PlayChart changed = *play::PlayChart::FromJson(ChartText() + " ");
    verdict = play::ReplayCheck::Run(changed, played);
    EXPECT_FALSE(verdict.sameChart);
    EXPECT_FALSE(verdict.matches);
    EXPECT_NE(verdict.difference.find("not the one the replay was played on"), std::string::npos);
}

TEST(ReplayCheck, APlayOutOfLifeStopsThereUnlessARevivesGivesTheLifeBack) {
    const play::PlayChart chart = Chart();
    play::Replay replay = ReplayOf(chart);
    // Nothing pressed: the tenth miss (of a hold's body, at 5.278 s) ends the play.
    play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, replay);
    EXPECT_FALSE(verdict.figures.completed);
    EXPECT_EQ(verdict.figures.miss, 10);
    // With the revive listed, the run goes on to the end of the chart instead of stopping at ten
    // misses.
    replay.revives = {{6000, 20}};
    verdict = play::ReplayCheck::Run(chart, replay);
    EXPECT_TRUE(verdict.figures.completed);
    EXPECT_EQ(verdict.figures.miss, 16 + 5) << "every head and every hold's body";
}

// A play at a practice rate keeps its rate: played back at it, it earns its figures again;
// taken for a play at 1x, its presses would meet other windows.
TEST(ReplayCheck, APracticeAtARateEarnsItsFiguresAgainAtItsRate) {
    const play::PlayChart chart = Chart();
    // The inputs are made at 1x and used at both rates. This works because their times are on the
    // play clock, where the notes keep their chart times.
    const std::vector<play::InputEvent> inputs = Sloppy(chart, 7);
    for (double rate : {0.75, 1.5}) {
        SCOPED_TRACE(rate);
        play::Replay replay = ReplayOf(chart);
        // Set before Recorded, which takes the session's settings from the replay.
        replay.settings.rate = rate;
        replay = Recorded(chart, inputs, 1 / 60.0, replay);
        const play::ReplayReading reading = play::ReplayFormat::Read(play::ReplayFormat::File(replay));
        ASSERT_TRUE(reading.replay) << reading.error;
        EXPECT_EQ(reading.replay->settings.rate, rate);
        const play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, *reading.replay);
        EXPECT_TRUE(verdict.matches) << verdict.difference;
        EXPECT_EQ(verdict.figures, *replay.figures);
        play::Replay atOne = *reading.replay;
        // The reach on the play clock is about 82 ms at 0.75 and 164 ms at 1.5, against 109.375 ms
        // at 1x. With errors of up to 120 ms, some presses are bound to be judged differently.
        atOne.settings.rate = 1;
        EXPECT_FALSE(play::ReplayCheck::Run(chart, atOne).matches);
    }
}

// Replays kept before each release was taken once hold every "up" twice, the second doing
// nothing: they still check, and earn what they earned.
TEST(ReplayCheck, AReplayWithEachReleaseTwiceEarnsItsFiguresAgain) {
    const play::PlayChart chart = Chart();
    const play::Replay played = Recorded(chart, Sloppy(chart, 7), 1 / 60.0, ReplayOf(chart));
    // Copies the figures and settings along with the events, so the doubled events are checked
    // against what the original play earned.
    play::Replay doubled = played;
    doubled.events.clear();
    int ups = 0;
    for (const play::ReplayEvent& event : played.events) {
        doubled.events.push_back(event);
        if (event.kind != InputKind::Up) continue;
        ups += 1;
        // The copy comes right after the real release, at the same time and lane. It is recorded
        // with the outcome None, so the check fails if the second release does anything at all.
        doubled.events.push_back({event.timeMs, event.lane, InputKind::Up, play::InputOutcome::None});
    }
    // Makes sure that there were releases to double, or the test would repeat the plain round
    // trip.
    ASSERT_GT(ups, 10);
    ASSERT_GT(played.figures->holdTicks, 0) << "releases that end holds among them";
    const play::ReplayReading reading = play::ReplayFormat::Read(play::ReplayFormat::File(doubled));
    ASSERT_TRUE(reading.replay) << reading.error;
    const play::ReplayVerdict verdict = play::ReplayCheck::Run(chart, *reading.replay);
    EXPECT_TRUE(verdict.matches) << verdict.difference;
    EXPECT_EQ(verdict.figures, *played.figures);
}

}  // namespace
