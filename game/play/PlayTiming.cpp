/*
 * Collects a play's judgements at their notes' chart times: Begin resets the list, Add appends to
 * it, and Errors filters out the misses.
 */
#include "game/play/PlayTiming.h"

namespace play {

void PlayTiming::Begin(const PlaySession& session) {
    timingOffsetMs = session.Settings().timingOffsetMs;
    judgements.clear();
    judgements.reserve(static_cast<std::size_t>(session.NoteCount()));
}

void PlayTiming::Add(const PlaySession& session, const JudgedNote& judged) {
    // The range check has to come before notes[] is indexed on the next line.
    if (judged.holdEnd || judged.note < 0 || judged.note >= session.NoteCount()) return;
    judgements.push_back({session.GetChart().notes[judged.note].timeMs, judged.errorMs, judged.grade});
}

std::vector<float> PlayTiming::Errors() const {
    std::vector<float> errors;
    errors.reserve(judgements.size());
    for (const TimedJudgement& judgement : judgements)
        if (judgement.grade != Grade::Miss) errors.push_back(judgement.errorMs);
    return errors;
}

}  // namespace play
