/*
 * Plays a replay's inputs again on a fresh session and scoreboard, and compares what comes out
 * with what the replay says. Run moves one clock forward through the revives and events in order;
 * its helpers share the session, the revive index and the out-of-life flag, which the scoreboard's
 * signal sets and a revive clears. A mismatch does not stop the run, so the verdict's figures
 * cover the whole replay.
 */
#include "game/play/ReplayCheck.h"

#include <algorithm>
#include <cstdio>

#include "game/play/ReplayNames.h"

namespace play {

namespace {

// A hand-written replay is judged in frames of this length, at most MaxFrames before each
// event: a hostile one far in the future costs no more than that.
constexpr double FrameSeconds = 1.0 / 60;
constexpr double MaxFrames = 60 * 60 * 10;

const char* OutcomeWord(InputOutcome outcome) {
    switch (outcome) {
        case InputOutcome::None:
            return "nothing";
        case InputOutcome::Perfect:
            return "perfect";
        case InputOutcome::Cool:
            return "cool";
        case InputOutcome::Held:
            return "a hold held through";
        case InputOutcome::Early:
            return "a hold let go early";
    }
    return "nothing";
}

std::string EventWords(std::size_t index, const ReplayEvent& event) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", event.timeMs);
    // Counts from 1, as the reader's faults do: index 0 is event 1.
    return "event " + std::to_string(index + 1) + " (" + time + " ms, lane " + std::to_string(event.lane) +
           ", " + KindName(event.kind) + ")";
}

// The first figure that differs, in words.
std::string FigureDifference(const ReplayFigures& earned, const ReplayFigures& said) {
    auto words = [](const char* name, auto got, auto want) {
        return std::string("the figures differ: ") + name + " " + std::to_string(got) + ", the replay says " +
               std::to_string(want);
    };
    if (earned.score != said.score) return words("score", earned.score, said.score);
    if (earned.perfect != said.perfect) return words("perfect", earned.perfect, said.perfect);
    if (earned.cool != said.cool) return words("cool", earned.cool, said.cool);
    if (earned.miss != said.miss) return words("miss", earned.miss, said.miss);
    if (earned.maxCombo != said.maxCombo) return words("maxCombo", earned.maxCombo, said.maxCombo);
    if (earned.stars != said.stars) return words("stars", earned.stars, said.stars);
    if (earned.holdTicks != said.holdTicks) return words("holdTicks", earned.holdTicks, said.holdTicks);
    if (earned.completed != said.completed) return words("completed", earned.completed, said.completed);
    // The eight compared figures agree, so what differs is the mean, the spread or the list of
    // errors.
    return "the figures differ: the presses' errors";
}

}  // namespace

PlaySettings ReplayCheck::SettingsOf(const Replay& replay) {
    return {.lanes = LaneRules(static_cast<float>(replay.settings.scrollSpeed)),
            .timingOffsetMs = replay.settings.timingOffsetMs,
            .seed = replay.seed,
            .rate = replay.settings.rate};
}

ReplayVerdict ReplayCheck::Run(const PlayChart& chart, const Replay& replay) {
    ReplayVerdict verdict;
    auto differ = [&verdict](std::string words) {
        // Only the first difference keeps its words; later ones leave them as they are.
        if (verdict.matches) verdict.difference = std::move(words);
        verdict.matches = false;
    };
    if (chart.chart.hash != replay.chart.hash) {
        verdict.sameChart = false;
        differ("the chart is not the one the replay was played on (its hash is " + chart.chart.hash +
               ", the replay's " + replay.chart.hash + ")");
    }
    Scoreboard board(replay.life);
    chart.SetUp(board);
    bool outOfLife = false;
    // Connected before the session is made, so the flag is in place for anything the session does
    // to the board.
    board.outOfLife.Connect([&outOfLife] { outOfLife = true; });
    PlaySession session(chart.chart, SettingsOf(replay), board);

    // A play's own replay says where it was judged up to. A hand-written one is judged on
    // in frames, as a play would be, and so stops where it ran out of life.
    auto advance = [&](double seconds) {
        if (replay.endMs) return session.AdvanceTo(seconds);
        for (double at = session.JudgedUpTo(); at < seconds && !outOfLife;) {
            // The first step jumps to within 600 seconds (36000 frames) of the target, and the
            // rest go frame by frame. From 0 to 1000 s, max(0, 400) + 1/60 lands just past 400 s;
            // min keeps the last step from passing the target.
            at = std::min(seconds, std::max(at, seconds - MaxFrames * FrameSeconds) + FrameSeconds);
            session.AdvanceTo(at);
        }
    };
    std::size_t revive = 0;
    auto reviveUpTo = [&](double seconds) {
        // The index lives outside the lambda, so each revive is used once. One at the same time as
        // an event comes before it, and one reached while life remains is passed without changing
        // the life.
        for (; revive < replay.revives.size() && replay.revives[revive].timeMs / 1000 <= seconds; ++revive) {
            advance(replay.revives[revive].timeMs / 1000);
            if (!outOfLife) continue;
            board.Life(replay.revives[revive].life);
            outOfLife = false;
        }
    };
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        const ReplayEvent& event = replay.events[i];
        const double seconds = Seconds(event);
        reviveUpTo(seconds);
        advance(seconds);
        // Out of life the play takes no press until a revive; a key may still come up.
        InputOutcome outcome = InputOutcome::None;
        // A refused press leaves the outcome at None, which is still compared with the replay's.
        if (!outOfLife || event.kind == InputKind::Up)
            outcome = session.Feed({seconds, event.lane, event.kind});
        if (event.outcome && *event.outcome != outcome)
            differ(EventWords(i, event) + " judged " + OutcomeWord(outcome) + ", the replay says " +
                   OutcomeWord(*event.outcome));
    }
    // Without endMs the play is judged to the chart's length; revives after the last event are
    // still applied on the way.
    const double end = replay.endMs ? *replay.endMs / 1000 : chart.chart.lengthMs / 1000;
    reviveUpTo(end);
    advance(end);
    verdict.figures = ReplayFigures::Of(board, !outOfLife);
    if (replay.figures && verdict.figures != *replay.figures)
        differ(FigureDifference(verdict.figures, *replay.figures));
    return verdict;
}

}  // namespace play
