#pragma once
// A replay played back through a session on its chart, as the play was: its inputs in
// order, each revive giving the life back, judged up to where the play ended. What it earns
// is set against what the replay says it earned.

#include <string>

#include "game/play/PlayChart.h"
#include "game/play/Replay.h"

namespace play {

struct ReplayVerdict {
    ReplayFigures figures;   // what the replay's inputs earn on the chart
    bool sameChart = true;   // the chart is the one the replay was played on
    bool matches = true;     // the chart, every input's outcome and the figures are the replay's own
    std::string difference;  // the first thing judged otherwise, in words; empty when it matches
};

class ReplayCheck {
public:
    ReplayCheck() = delete;

    static ReplayVerdict Run(const PlayChart& chart, const Replay& replay);
    // An event's moment on the play clock, seconds: exactly the moment its session took.
    static double Seconds(const ReplayEvent& event) { return event.timeMs / 1000; }
    // The settings a replay's session is made with.
    static PlaySettings SettingsOf(const Replay& replay);
};

}  // namespace play
