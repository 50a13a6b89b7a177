#pragma once
// The result screen's timing: a button on the score panel opening "TimingMask", a layer
// with a scatter of every judged note (song time across, signed error up, misses on the top
// edge, the windows' edges drawn) and a histogram of the errors with their figures; and
// the banner "panel_timing_offer" that offers the timing change the play asks for.

namespace engine {
class GameObject;
}
namespace play {
struct PlayTiming;
}

class ResultTimingPanel {
public:
    ResultTimingPanel() = delete;

    // Draws the play's timing into the canvas of the result screen.
    static void Build(engine::GameObject& canvas, const play::PlayTiming& timing);
};
