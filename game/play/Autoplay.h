#pragma once
// The inputs of a machine that plays a session's chart perfectly: each tap and hold's head
// pressed at its very arrival, each flick flicked then, each hold kept down through its end.
// What a replay of a perfect play holds; benchmarks and tests feed it to a session.

#include <vector>

#include "game/play/PlaySession.h"

namespace play {

class Autoplay {
public:
    Autoplay() = delete;

    // A tap's key comes up this long after its press, or at the lane's next note if sooner.
    static constexpr double TapSeconds = 0.05;

    // The inputs in time order (at one moment a key comes up before another goes down).
    static std::vector<InputEvent> Events(const PlaySession& session);
};

// Runs a session to its chart's end as a frame loop would: each frame feeds the inputs due
// by its end in time order, then advances the clock to the frame's end.
class HeadlessPlay {
public:
    HeadlessPlay() = delete;

    static void Run(PlaySession& session, const std::vector<InputEvent>& events,
                    double frameSeconds = 1.0 / 60);
};

}  // namespace play
