#pragma once
// Holds a windowed loop to the engine's target frame rate. Each frame is due one period
// after the previous one was due, so sleeping a little long or short never drifts; a loop
// that fell more than a period behind counts afresh instead of rushing to catch up.

class FramePacer {
public:
    // Seconds to wait at `now` (a steady clock, seconds) before the next frame begins; 0 when
    // the frame is already late or targetFrameRate <= 0 (no cap).
    double WaitBeforeNextFrame(double now, int targetFrameRate);

private:
    double due = -1;  // when the next frame is due; < 0: not yet paced
};
