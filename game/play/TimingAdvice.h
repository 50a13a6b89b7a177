#pragma once
// What the player's timing should be, from taps on a metronome or from a play's presses. A
// late press (positive error) asks for a larger timing: notes then arrive that much later.

#include <optional>

#include "game/play/HitErrorStats.h"

namespace play {

class TimingAdvice {
public:
    TimingAdvice() = delete;

    static constexpr int CalibrationTaps = 24;  // taps before a metronome session says anything
    static constexpr double EvenSpreadMs = 30;  // taps spread wider than this give no advice
    static constexpr int PlayPresses = 50;      // timed presses before a play gives advice
    static constexpr int SmallestChangeMs = 3;  // a play's advice smaller than this is not offered
    static constexpr int TimingLimitMs = 1000;  // the timing's range either way

    // The timing that centres a metronome session's taps (their errors against a timing of
    // 0): the rounded median; none with too few taps or taps spread too widely.
    static std::optional<int> FromTaps(const HitErrorStats& taps);
    // How much to change the timing a play was judged with so its presses would be centred:
    // the median, scaled down by EvenSpreadMs / spread when the spread is wider, rounded;
    // none with too few presses or a change too small to matter.
    static std::optional<int> FromPlay(const HitErrorStats& presses);
    // A timing within the range.
    static int Clamped(int timingMs);
};

}  // namespace play
