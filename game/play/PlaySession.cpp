#include "game/play/PlaySession.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace play {

PlaySession::PlaySession(const Chart& source, PlaySettings settings, Scoreboard& board)
    : chart(source), settings(settings), board(board) {
    // "Any lane" is decided once, at the start, so the note keeps it for the whole play.
    DrawAnyLanes(chart.notes, settings.seed);
    arrivals.reserve(chart.notes.size());
    state.resize(chart.notes.size());
    for (std::size_t i = 0; i < chart.notes.size(); ++i) {
        const ChartNote& note = chart.notes[i];
        arrivals.push_back(LaneRules::ArrivalSeconds(note.timeMs, settings.OffsetOnClockMs()));
        if (!ValidLane(note.lane)) {
            state[i] = {true, true, false};  // on no lane: nothing to judge
            continue;
        }
        LaneState& lane = lanes[note.lane - 1];
        lane.heads.push_back(static_cast<int>(i));
        if (note.kind == NoteKind::Hold) lane.bodies.push_back(static_cast<int>(i));
    }
}

namespace {

// A lane 1 to 3 from the engine's next numbers, by the rule GCC's library has for a uniform
// whole number (Lemire's multiply and reject), written out: the C++ libraries draw differently
// from the same engine, and a seed must give the same lanes to every build (the browser's
// included) and to every replay kept so far.
int DrawLane(std::mt19937_64& draw) {
    constexpr std::uint64_t Lanes = 3;
    unsigned __int128 product = static_cast<unsigned __int128>(draw()) * Lanes;
    if (static_cast<std::uint64_t>(product) < Lanes) {
        const std::uint64_t threshold = -Lanes % Lanes;
        while (static_cast<std::uint64_t>(product) < threshold)
            product = static_cast<unsigned __int128>(draw()) * Lanes;
    }
    return 1 + static_cast<int>(product >> 64);
}

}  // namespace

void PlaySession::DrawAnyLanes(std::vector<ChartNote>& notes, std::uint64_t seed) {
    std::mt19937_64 draw(seed);
    for (ChartNote& note : notes)
        if (note.lane == 0) note.lane = DrawLane(draw);
}

double PlaySession::HoldEnd(int note) const {
    const ChartNote& source = chart.notes[note];
    return arrivals[note] + (source.endMs - source.timeMs) / 1000;
}

InputOutcome PlaySession::Feed(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Down:
            return OutcomeOf(Press(event.lane, event.time));
        case InputKind::Up:
            return Release(event.lane, event.time);
        case InputKind::Flick:
            return OutcomeOf(Flick(event.lane, event.time));
    }
    return InputOutcome::None;
}

InputOutcome PlaySession::OutcomeOf(const std::optional<JudgedNote>& hit) {
    if (!hit) return InputOutcome::None;
    return hit->grade == Grade::Cool ? InputOutcome::Cool : InputOutcome::Perfect;
}

double PlaySession::TakenTime(double time) const {
    // Whole grid steps are exact in seconds and in milliseconds alike.
    double taken = std::round(time / TimeGrid) * TimeGrid;
    if (taken < advancedTo) taken = std::ceil(advancedTo / TimeGrid) * TimeGrid;
    return taken;
}

void PlaySession::Take(const InputEvent& event, InputOutcome outcome) {
    inputs.push_back({event, outcome});
}

std::optional<int> PlaySession::NextNote(int lane, double time) {
    if (!ValidLane(lane)) return std::nullopt;
    AdvanceTo(time);
    const auto& heads = lanes[lane - 1].heads;
    if (heads.empty()) return std::nullopt;
    return heads.front();
}

std::optional<JudgedNote> PlaySession::Press(int lane, double time) {
    time = TakenTime(time);
    std::optional<JudgedNote> hit;
    std::optional<int> next = NextNote(lane, time);
    const int note = next.value_or(-1);
    // A press does not flick; too early, there is nothing to hit yet.
    std::optional<Grade> grade;
    if (next && chart.notes[note].kind != NoteKind::Flick) grade = Judge::Press(Heard(time - arrivals[note]));
    if (grade) {
        LaneState& state = lanes[lane - 1];
        state.heads.pop_front();
        this->state[note].headJudged = true;
        const float error = Judge::ErrorMs(Heard(time - arrivals[note]));
        board.Hit(*grade, error);
        hit = Report(note, false, *grade, error);
        if (chart.notes[note].kind == NoteKind::Hold) {
            state.holding = true;
            // Its first tick comes with the hit.
            state.tickFrom = time;
            state.ticks = 1;
            board.HoldTick();
        }
    }
    Take({time, lane, InputKind::Down}, OutcomeOf(hit));
    return hit;
}

std::optional<JudgedNote> PlaySession::Flick(int lane, double time) {
    time = TakenTime(time);
    std::optional<JudgedNote> hit;
    std::optional<int> next = NextNote(lane, time);
    if (next && chart.notes[*next].kind == NoteKind::Flick && Judge::Flick(Heard(time - arrivals[*next]))) {
        const int note = *next;
        lanes[lane - 1].heads.pop_front();
        state[note].headJudged = true;
        const float error = Judge::ErrorMs(Heard(time - arrivals[note]));
        board.Flicked(error);
        hit = Report(note, false, Grade::Perfect, error);
    }
    Take({time, lane, InputKind::Flick}, OutcomeOf(hit));
    return hit;
}

InputOutcome PlaySession::Release(int lane, double time) {
    time = TakenTime(time);
    InputOutcome outcome = InputOutcome::None;
    if (ValidLane(lane)) {
        AdvanceTo(time);
        LaneState& state = lanes[lane - 1];
        if (state.holding) {
            // A body whose end has come close enough by the release was held through.
            outcome = InputOutcome::Early;
            for (int note : state.bodies) {
                if (!Judge::HeldThrough(Heard(time - HoldEnd(note)))) continue;
                this->state[note].heldThrough = true;
                outcome = InputOutcome::Held;
            }
            state.holding = false;
        }
    }
    Take({time, lane, InputKind::Up}, outcome);
    return outcome;
}

void PlaySession::AdvanceTo(double time) {
    if (time <= advancedTo) return;
    while (JudgeNextDue(time)) {
    }
    advancedTo = time;
}

bool PlaySession::JudgeNextDue(double time) {
    // The earliest of every lane's first head's miss, every open body's judgement and every
    // held hold's next tick.
    Due best = Due::Head;
    int which = -1;  // the note, or the lane of a tick
    double bestLate = 0;
    auto consider = [&](Due due, int at, double late) {
        if (which < 0 || late > bestLate) {
            best = due;
            which = at;
            bestLate = late;
        }
    };
    for (int index = 0; index < LaneCount; ++index) {
        const LaneState& lane = lanes[index];
        if (!lane.heads.empty()) {
            const int head = lane.heads.front();
            const double late = time - arrivals[head];
            if (Judge::Passed(Heard(late))) consider(Due::Head, head, late - OnClock(Judge::CoolMs));
        }
        for (int body : lane.bodies) {
            const double late = time - HoldEnd(body);
            // Where the body leaves the volume, as the lanes move: play-clock time at any rate.
            if (Judge::BodyJudged(late)) consider(Due::Body, body, late - Judge::HoldJudgedAfterMs / 1000);
        }
        if (lane.holding) {
            const double late = time - (lane.tickFrom + lane.ticks * Scoreboard::TickSeconds);
            if (late >= 0) consider(Due::Tick, index, late);
        }
    }
    if (which < 0) return false;
    switch (best) {
        case Due::Head:
            MissHead(which);
            break;
        case Due::Body:
            JudgeBody(which);
            break;
        case Due::Tick:
            lanes[which].ticks += 1;
            board.HoldTick();
            break;
    }
    return true;
}

void PlaySession::MissHead(int note) {
    LaneState& lane = lanes[chart.notes[note].lane - 1];
    lane.heads.pop_front();
    state[note].headJudged = true;
    board.Missed();
    Report(note, false, Grade::Miss, 0);
}

void PlaySession::JudgeBody(int note) {
    LaneState& lane = lanes[chart.notes[note].lane - 1];
    std::erase(lane.bodies, note);
    state[note].bodyJudged = true;
    // A key still holding here held all through the end.
    if (lane.holding) state[note].heldThrough = true;
    if (state[note].heldThrough) {
        lane.holding = false;
        board.HoldCompleted();
        Report(note, true, Grade::Perfect, 0);
    } else {
        board.Missed();
        Report(note, true, Grade::Miss, 0);
    }
}

JudgedNote PlaySession::Report(int note, bool holdEnd, Grade grade, float errorMs) {
    const ChartNote& source = chart.notes[note];
    const JudgedNote judgement{note, source.lane, source.kind, holdEnd, grade, errorMs};
    judged.Emit(judgement);
    return judgement;
}

}  // namespace play
