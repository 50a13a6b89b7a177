/*
 * Judges by the size of the error alone, so early and late inputs meet the same windows.
 */
#include "game/play/Judge.h"

#include <cmath>

namespace play {

std::optional<Grade> Judge::Press(double late) {
    const double ms = std::abs(late * 1000);
    if (ms <= PerfectMs) return Grade::Perfect;
    // Strict, because Passed already counts 109.375 ms as a miss.
    if (ms < CoolMs) return Grade::Cool;
    return std::nullopt;
}

std::optional<Grade> Judge::Flick(double late) {
    if (std::abs(late * 1000) < CoolMs) return Grade::Perfect;
    return std::nullopt;
}

}  // namespace play
