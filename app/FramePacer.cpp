/*
 * Keeps one running deadline and returns the seconds left until it, or 0 when it has passed.
 */
#include "app/FramePacer.h"

double FramePacer::WaitBeforeNextFrame(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        due = -1;
        return 0;
    }
    const double period = 1.0 / targetFrameRate;
    due = due < 0 ? now + period : due + period;
    // At 50 frames a second, a deadline moved to 1.02 with now at 1.05 is 0.03 behind, more than
    // the 0.02 period, so it becomes 1.07.
    if (now - due > period) due = now + period;
    return due > now ? due - now : 0;
}
