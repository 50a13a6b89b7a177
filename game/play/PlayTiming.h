#pragma once
// The timing of one play, judgement by judgement: each note's head as it was judged, at its
// chart time. The result screen plots it; the timing advice reads its presses.

#include <vector>

#include "game/play/Judge.h"
#include "game/play/PlaySession.h"

namespace play {

struct TimedJudgement {
    double timeMs = 0;  // the note's chart time
    float errorMs = 0;  // the press's or flick's signed error; 0 for a miss
    Grade grade = Grade::Miss;
};

struct PlayTiming {
    int timingOffsetMs = 0;  // the player's timing the play was judged with
    std::vector<TimedJudgement> judgements;

    // Starts again for a play of this session: its offset, no judgements.
    void Begin(const PlaySession& session);
    // Keeps a head's judgement of the session; a hold's body is no press and is left out.
    void Add(const PlaySession& session, const JudgedNote& judged);
    // The signed errors of the timed presses (every judgement but the misses).
    std::vector<float> Errors() const;
};

}  // namespace play
