#pragma once
// Moves a note along its lane (local z, towards negative z) in step with the track
// time: its target's near face reaches the judgement line z = -32 at the note's time.
// The note itself may move at most moveSpeed units per second towards that target.

#include "engine/core/Component.h"

class Mover : public engine::Component {
public:
    static constexpr float LaneSpeed = 32;  // units per second the target travels
    static constexpr float LineZ = -32;     // local z of the judgement line

    float moveSpeed = 33;  // the most the note may move per second, in lane units
    bool isTouch = false;  // overlapping the lane's judgement volume (set by NoteChecker)

    float MoveSpeed() const { return moveSpeed; }
    float TimeOffset() const { return timeOffset; }
    void TimeOffset(float seconds) { timeOffset = seconds; }
    bool isCanMove() const { return canMove; }
    void isCanMove(bool value) { canMove = value; }

    // Where the note's centre belongs at track time tt, for a note of depth s.
    static float TargetZ(float timeOffset, double trackTime, float depth);

    void Update() override;

private:
    float timeOffset = 0;  // the note's time on the track, seconds
    bool canMove = true;   // false once judged and parked
};
