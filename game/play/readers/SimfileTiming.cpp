/*
 * Merges a chart's tempos, delays, warps and stops into one ordered list and walks it once, adding
 * up seconds as rows pass. NoteSeconds applies the events due before the note, then advances to
 * its row.
 */
#include "game/play/readers/SimfileTiming.h"

#include <algorithm>

namespace play {

SimfileClock::SimfileClock(const SimfileTiming& timing) : seconds(-timing.offsetSeconds) {
    const auto add = [this](const std::vector<SimfileTiming::Segment>& segments, Kind kind) {
        for (const auto& segment : segments) events.push_back({segment.row, kind, segment.value});
    };
    add(timing.bpms, Kind::Bpm);
    add(timing.delays, Kind::Delay);
    add(timing.warps, Kind::Warp);
    add(timing.stops, Kind::Stop);
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.row < b.row || (a.row == b.row && a.kind < b.kind);
    });
    // The first tempo also holds before its row.
    if (!timing.bpms.empty()) bpm = timing.bpms.front().value;
}

void SimfileClock::AdvanceTo(std::int64_t target) {
    if (target <= row) return;
    // Only rows past the warp's end take time. From row 0 to 96 with warpEnd 48, 48 rows count:
    // one beat, or 0.5 seconds at 120.
    const std::int64_t timed = target - std::max(row, std::min(target, warpEnd));
    seconds += static_cast<double>(timed) / RowsPerBeat * 60 / bpm;
    row = target;
}

void SimfileClock::Apply(const Event& event) {
    AdvanceTo(event.row);
    switch (event.kind) {
        case Kind::Bpm:
            bpm = event.value;
            break;
        case Kind::Delay:
        case Kind::Stop:
            seconds += event.value;
            break;
        case Kind::Warp:
            // A shorter warp starting inside a longer one must not cut it short.
            warpEnd = std::max(warpEnd, event.row + static_cast<std::int64_t>(event.value));
            break;
    }
}

double SimfileClock::NoteSeconds(std::int64_t target) {
    bool pausedHere = false;  // a stop or delay on the row makes its note playable inside a warp
    // Stops on the target row wait for a later row's call, so the note sounds before the pause.
    while (next < events.size() &&
           (events[next].row < target || (events[next].row == target && events[next].kind != Kind::Stop))) {
        if (events[next].row == target && events[next].kind == Kind::Delay) pausedHere = true;
        Apply(events[next++]);
    }
    AdvanceTo(target);
    // Only stops can remain on this row, since the loop above took the other kinds.
    for (std::size_t at = next; at < events.size() && events[at].row == target; ++at) pausedHere = true;
    warped = target < warpEnd && !pausedHere;
    return seconds;
}

}  // namespace play
