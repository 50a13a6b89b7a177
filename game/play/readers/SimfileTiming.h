#pragma once
// The timing of a simfile chart, and the time of each of its rows on the song's audio.
// Rows count 48 to a beat (192 to a measure), as the source game places notes and
// segments, so a note is "on" a stop's row exactly.

#include <cstdint>
#include <vector>

namespace play {

struct SimfileTiming {
    struct Segment {
        std::int64_t row = 0;
        double value = 0;  // beats per minute, seconds, or (warps) rows skipped
    };
    double offsetSeconds = 0;                         // #OFFSET: beat 0 plays at -offsetSeconds
    std::vector<Segment> bpms, stops, delays, warps;  // each sorted by row
};

constexpr int RowsPerBeat = 48;

// Walks the timing forward: rows asked for must not decrease from one call to the next.
class SimfileClock {
public:
    explicit SimfileClock(const SimfileTiming& timing);

    // Seconds of the song's audio at which a note on `row` is hit: after the row's tempo
    // change and delay, before its stop.
    double NoteSeconds(std::int64_t row);
    // Whether a note on the row just asked for lies in a warp (and so is not played).
    bool Warped() const { return warped; }

private:
    enum class Kind { Bpm, Delay, Warp, Stop };  // the order of one row's events
    struct Event {
        std::int64_t row;
        Kind kind;
        double value;
    };
    void AdvanceTo(std::int64_t target);
    void Apply(const Event& event);

    std::vector<Event> events;  // by row, then kind
    std::size_t next = 0;
    std::int64_t row = 0;
    double seconds = 0;
    double bpm = 0;
    std::int64_t warpEnd = 0;  // rows before this, from the latest warp's start, take no time
    bool warped = false;
};

}  // namespace play
