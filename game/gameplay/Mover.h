#pragma once
// Moves a note along its lane (local z, towards negative z) in step with the track
// time: its target's near face reaches the judgement line z = -32 at the note's time.
// The note itself may move at most its lanes' move speed towards that target. Its
// place at any moment follows from the same rule, so a press between frames is judged
// where the note was when it happened.

#include "engine/core/Component.h"
#include "game/play/LaneRules.h"

class PlayClock;

class Mover : public engine::Component {
public:
    static constexpr float LineZ = play::LaneRules::LineZ;  // local z of the judgement line

    play::LaneRules lanes;             // the motion at the play's scroll speed, handed over at spawn
    bool isTouch = false;              // overlapping the lane's judgement volume (set by NoteChecker)
    const PlayClock* clock = nullptr;  // the play clock, handed over at spawn; a note stays still without it

    // The most the note may move per second, in lane units.
    float MoveSpeed() const { return lanes.MoveSpeed(); }
    float TimeOffset() const { return timeOffset; }
    void TimeOffset(float seconds) { timeOffset = seconds; }
    bool isCanMove() const { return canMove; }
    // A parked note (false) is not drawn; a spawned one (true) is again.
    void isCanMove(bool value);

    // Where the note's centre belongs at a track time, for a note of that depth.
    float TargetZ(double trackTime, float depth) const { return lanes.TargetZ(timeOffset, trackTime, depth); }
    // The note's local z at a track time since its last move (now, when not later).
    float ZAt(double trackTime) const;
    // The track time of the note's place: set when it is put on the lane.
    void MovedAt(double trackTime) { movedAt = trackTime; }

    void Update() override;

private:
    float timeOffset = 0;  // the note's time on the track, seconds
    bool canMove = true;   // false once judged and parked
    double movedAt = 0;    // track time of its last move
};
