#pragma once
// The motion of a note on its lane, in lane coordinates (local z, towards negative z), as a
// function of chart time and the play clock; the judgement line and the two volumes at
// it. The scroll speed is one number: the notes' speed and their spawn lead change
// together, so the time a note is on screen is the lead and every note still arrives on
// its time. Shared by the game's notes and the content checks that prove every chart note
// can be hit on time.

#include <cmath>

namespace play {

class LaneRules {
public:
    static constexpr float BaseLaneSpeed = 32;      // units per second a note's target travels at 1x
    static constexpr float BaseSpawnLeadMs = 2500;  // notes appear this long before their time at 1x
    static constexpr float BaseMoveSpeed = 33;      // the most a note moves per second at 1x (its catch-up)
    static constexpr float LineZ = -32;             // local z of the judgement line
    static constexpr float SpawnZ = 40;             // where a note appears
    static constexpr float NoteDepth = 1;           // depth of a note along its lane
    // Judgement volume: centred where a note's centre is at its time, this deep.
    static constexpr float JudgeCentreZ = LineZ + NoteDepth / 2;
    static constexpr float JudgeDepth = 6;
    // Hold volume: shallower, its near edge a perfect window's travel (a third of the
    // judgement depth) before the line, where a hold body's far end is at the hold's end: a
    // release within the perfect window before the end completes the hold, and the body
    // leaves it before it leaves the judgement volume.
    static constexpr float HoldDepth = 2;
    static constexpr float HoldCentreZ = JudgeCentreZ - NoteDepth / 2 + JudgeDepth / 3 + HoldDepth / 2;

    // speed: the scroll speed, 1 for the shipped motion.
    explicit constexpr LaneRules(float speed = 1) : speed(speed) {}

    constexpr float Speed() const { return speed; }
    constexpr float LaneSpeed() const { return BaseLaneSpeed * speed; }
    constexpr float SpawnLeadMs() const { return BaseSpawnLeadMs / speed; }
    constexpr float MoveSpeed() const { return BaseMoveSpeed * speed; }

    // When a note of the chart reaches the line on the play clock, in seconds: the chart time
    // moved by the player's timing offset (ms of the play clock), in float as the notes have
    // always carried it.
    static float ArrivalSeconds(double timeMs, double offsetMs) {
        return (static_cast<float>(timeMs) + static_cast<float>(offsetMs)) * 0.001f;
    }

    // Where a note's centre belongs at track time tt, for a note of depth s: its near face
    // reaches the line at the note's time. The bracket in double, then float: the note's time
    // is float, the clock double.
    float TargetZ(float arrival, double trackTime, float depth) const {
        auto travel = static_cast<float>((arrival - trackTime) * LaneSpeed() + LineZ);
        return depth * 0.5f + travel;
    }

    // One motion step: from z towards target by at most `reach` units.
    static float StepTowards(float z, float target, float reach) {
        float gap = target - z;
        if (std::abs(gap) <= reach) return target;
        return z + (gap > 0 ? reach : -reach);
    }

    // The length of a hold's body in lane units: it lasts as long as the hold at the speed its
    // target travels, so its far end reaches the line when the hold ends.
    float HoldLength(double holdMs) const { return static_cast<float>(holdMs / 1000) * LaneSpeed(); }

private:
    float speed;
};

}  // namespace play
