#include "game/play/PlaySession.h"

#include <algorithm>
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
        arrivals.push_back(LaneRules::ArrivalSeconds(note.timeMs, settings.timingOffsetMs));
        if (!ValidLane(note.lane)) {
            state[i] = {true, true, false};  // on no lane: nothing to judge
            continue;
        }
        LaneState& lane = lanes[note.lane - 1];
        lane.heads.push_back(static_cast<int>(i));
        if (note.kind == NoteKind::Hold) lane.bodies.push_back(static_cast<int>(i));
    }
}

void PlaySession::DrawAnyLanes(std::vector<ChartNote>& notes, std::uint64_t seed) {
    std::mt19937_64 draw(seed);
    std::uniform_int_distribution<int> anyLane(1, 3);
    for (ChartNote& note : notes)
        if (note.lane == 0) note.lane = anyLane(draw);
}

double PlaySession::HoldEnd(int note) const {
    const ChartNote& source = chart.notes[note];
    return arrivals[note] + (source.endMs - source.timeMs) / 1000;
}

void PlaySession::Feed(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Down:
            Press(event.lane, event.time);
            break;
        case InputKind::Up:
            Release(event.lane, event.time);
            break;
        case InputKind::Flick:
            Flick(event.lane, event.time);
            break;
    }
}

std::optional<int> PlaySession::NextNote(int lane, double time) {
    if (!ValidLane(lane)) return std::nullopt;
    AdvanceTo(time);
    const auto& heads = lanes[lane - 1].heads;
    if (heads.empty()) return std::nullopt;
    return heads.front();
}

std::optional<JudgedNote> PlaySession::Press(int lane, double time) {
    std::optional<int> next = NextNote(lane, time);
    if (!next) return std::nullopt;
    const int note = *next;
    const NoteKind kind = chart.notes[note].kind;
    if (kind == NoteKind::Flick) return std::nullopt;  // a press does not flick
    std::optional<Grade> grade = Judge::Press(time - arrivals[note]);
    if (!grade) return std::nullopt;  // too early: nothing to hit yet
    LaneState& state = lanes[lane - 1];
    state.heads.pop_front();
    this->state[note].headJudged = true;
    if (kind == NoteKind::Hold) state.holding = true;
    const float error = Judge::ErrorMs(time, arrivals[note]);
    board.Hit(*grade, error);
    return Report(note, false, *grade, error);
}

std::optional<JudgedNote> PlaySession::Flick(int lane, double time) {
    std::optional<int> next = NextNote(lane, time);
    if (!next || chart.notes[*next].kind != NoteKind::Flick) return std::nullopt;
    const int note = *next;
    if (!Judge::Flick(time - arrivals[note])) return std::nullopt;
    lanes[lane - 1].heads.pop_front();
    state[note].headJudged = true;
    const float error = Judge::ErrorMs(time, arrivals[note]);
    board.Flicked(error);
    return Report(note, false, Grade::Perfect, error);
}

void PlaySession::Release(int lane, double time) {
    if (!ValidLane(lane)) return;
    AdvanceTo(time);
    LaneState& state = lanes[lane - 1];
    if (!state.holding) return;
    // A body whose end has come close enough by the release was held through.
    for (int note : state.bodies)
        if (Judge::HeldThrough(time - HoldEnd(note))) this->state[note].heldThrough = true;
    state.holding = false;
}

void PlaySession::AdvanceTo(double time) {
    if (time <= advancedTo) return;
    while (JudgeNextDue(time)) {
    }
    advancedTo = time;
}

bool PlaySession::JudgeNextDue(double time) {
    // The earliest of every lane's first head's miss and every open body's judgement.
    int best = -1;
    bool bestIsBody = false;
    double bestLate = 0;
    auto consider = [&](int note, double late, bool body) {
        if (best < 0 || late > bestLate) {
            best = note;
            bestIsBody = body;
            bestLate = late;
        }
    };
    for (const LaneState& lane : lanes) {
        if (!lane.heads.empty()) {
            const int head = lane.heads.front();
            const double late = time - arrivals[head];
            if (Judge::Passed(late)) consider(head, late - Judge::CoolMs / 1000, false);
        }
        for (int body : lane.bodies) {
            const double late = time - HoldEnd(body);
            if (Judge::BodyJudged(late)) consider(body, late - Judge::HoldJudgedAfterMs / 1000, true);
        }
    }
    if (best < 0) return false;
    if (bestIsBody)
        JudgeBody(best);
    else
        MissHead(best);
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

void PlaySession::TickHold(int lane, double now, bool running) {
    if (!ValidLane(lane)) return;
    LaneState& state = lanes[lane - 1];
    if (!running) {
        state.tickAt = now;
        return;
    }
    if (now - state.tickAt > Scoreboard::TickSeconds) {
        board.HoldTick();
        state.tickAt = now;
    }
}

JudgedNote PlaySession::Report(int note, bool holdEnd, Grade grade, float errorMs) {
    const ChartNote& source = chart.notes[note];
    const JudgedNote judgement{note, source.lane, source.kind, holdEnd, grade, errorMs};
    judged.Emit(judgement);
    return judgement;
}

}  // namespace play
