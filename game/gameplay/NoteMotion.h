#pragma once
// The motion rule of a note on its lane, in lane coordinates (local z, towards negative z),
// shared by the game's notes and the content checks that prove every chart note can be
// hit on time.

#include <cmath>

namespace NoteMotion {

inline constexpr float LaneSpeed = 32;      // units per second a note's target travels
inline constexpr float LineZ = -32;         // local z of the judgement line
inline constexpr float SpawnZ = 40;         // where a note appears
inline constexpr float MoveSpeed = 33;      // the most a note template moves per second
inline constexpr float SpawnLeadMs = 2500;  // notes appear this long before their time

// Where a note's centre belongs at track time tt, for a note of depth s: its near face
// reaches the line at the note's time. The bracket in double, then float: the note's time is
// float, the clock double.
inline float TargetZ(float timeOffset, double trackTime, float depth) {
    auto travel = static_cast<float>((timeOffset - trackTime) * LaneSpeed + LineZ);
    return depth * 0.5f + travel;
}

// One motion step: from z towards target by at most `reach` units.
inline float StepTowards(float z, float target, float reach) {
    float gap = target - z;
    if (std::abs(gap) <= reach) return target;
    return z + (gap > 0 ? reach : -reach);
}

}  // namespace NoteMotion
