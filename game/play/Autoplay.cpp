#include "game/play/Autoplay.h"

#include <algorithm>
#include <array>
#include <limits>

namespace play {

std::vector<InputEvent> Autoplay::Events(const PlaySession& session) {
    std::vector<InputEvent> events;
    const int count = session.NoteCount();
    events.reserve(static_cast<std::size_t>(count) * 2);
    // The next note's arrival on each lane, walked from the end.
    std::array<double, LaneCount> nextOnLane;
    nextOnLane.fill(std::numeric_limits<double>::infinity());
    for (int i = count - 1; i >= 0; --i) {
        const int lane = session.Lane(i);
        if (lane < 1 || lane > LaneCount) continue;
        const double at = session.Arrival(i);
        const double next = nextOnLane[lane - 1];
        switch (session.GetChart().notes[i].kind) {
            case NoteKind::Flick:
                events.push_back({at, lane, InputKind::Flick});
                break;
            case NoteKind::Tap:
                events.push_back({at, lane, InputKind::Down});
                events.push_back({std::min(at + TapSeconds, next), lane, InputKind::Up});
                break;
            case NoteKind::Hold:
                events.push_back({at, lane, InputKind::Down});
                events.push_back({std::min(session.HoldEnd(i) + Judge::HoldJudgedAfterMs / 1000, next), lane,
                                  InputKind::Up});
                break;
        }
        nextOnLane[lane - 1] = at;
    }
    std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.kind == InputKind::Up && b.kind != InputKind::Up;
    });
    return events;
}

void HeadlessPlay::Run(PlaySession& session, const std::vector<InputEvent>& events, double frameSeconds) {
    const double end = session.GetChart().lengthMs / 1000;
    std::size_t next = 0;
    for (long frame = 1;; ++frame) {
        const double now = static_cast<double>(frame) * frameSeconds;
        for (; next < events.size() && events[next].time <= now; ++next) session.Feed(events[next]);
        session.AdvanceTo(now);
        if (now >= end && next >= events.size()) return;
    }
}

}  // namespace play
