#pragma once
// The judgement of one input against one note: perfect, cool or miss with the signed error,
// for a tap or a hold's head, a flick, and a hold's end. Every window is here. They are the
// lane's geometry turned into time at the shipped speed, and stay the same at any scroll
// speed. At a practice rate the windows the player's timing meets are heard time (the
// session converts), while a hold's body is judged where it leaves the volume, in play-clock
// time, so its ticks are the same at any rate.

#include <optional>

namespace play {

enum class Grade {
    Perfect,  // inside the perfect window
    Cool,     // inside the note's overlap with the judgement volume, outside the perfect window
    Miss,     // not hit: passed the line unhit, or a hold let go too early
};

// A press or a flick that met a note.
struct Hit {
    Grade grade = Grade::Miss;
    float errorMs = 0;  // the input's moment minus the note's, ms: negative early, positive late
};

class Judge {
public:
    Judge() = delete;

    // A press within this of the note's time is perfect, bounds included: a third of the
    // judgement volume's depth, 2 units at 32 per second.
    static constexpr double PerfectMs = 62.5;
    // The note overlaps the judgement volume for (depth + note depth) / 2 = 3.5 units either side
    // of its time; touching faces do not count, so the bound itself is outside.
    static constexpr double CoolMs = 109.375;
    // A hold is held through when its key is still down this long before the hold's end: the
    // hold volume's near edge sits a perfect window's travel before the line.
    static constexpr double HoldEndMs = 62.5;
    // A hold's body leaves the judgement volume, and is judged, this long after the hold's end:
    // its far end passes half the volume's depth beyond the line, plus the note's half depth.
    static constexpr double HoldJudgedAfterMs = 78.125;

    // The signed error of an input `late` seconds after its note's arrival, in ms.
    static float ErrorMs(double late) { return static_cast<float>(late * 1000); }
    // A press on a tap or a hold's head `late` seconds after the note's time: perfect or
    // cool, nothing while the note is still too far (an early press finds nothing to hit).
    // A press after the cool window never meets the note: it was missed when it passed.
    static std::optional<Grade> Press(double late);
    // A flick is perfect wherever it meets the note.
    static std::optional<Grade> Flick(double late);
    // Whether the note has passed the line unhit at `late` seconds after its time.
    static bool Passed(double late) { return late * 1000 >= CoolMs; }
    // Whether a hold whose key is down `late` seconds after the hold's end has been held through.
    static bool HeldThrough(double late) { return late * 1000 >= -HoldEndMs; }
    // Whether the body of a hold is judged (completed or missed) `late` seconds after its end.
    static bool BodyJudged(double late) { return late * 1000 >= HoldJudgedAfterMs; }
};

}  // namespace play
