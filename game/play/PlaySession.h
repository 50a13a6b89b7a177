#pragma once
// One play as plain rules: a Chart and a stream of timestamped lane inputs in, judgements and
// the score out, with no scene at all. The game scene drives one (its keys feed the inputs,
// its frames advance the clock and tick the holds) and so can anything else that has the
// inputs: a benchmark, a replay, a server checking a score.
//
// A note's life: it is open from the start; a press (or a flick for a flick note) within the
// judge's window of its arrival hits it; once it has passed the window it is a miss. A hold's
// head is judged like a tap and leaves its body open: the body is held through when the
// lane's key is still down a perfect window before the hold's end, and is judged, completed
// or missed, when it leaves the judgement volume after the end. While a hit hold is held it
// ticks: at its hit and then every Scoreboard::TickSeconds of play time, whatever the frames.
//
// Every input is kept, as the session took it, with what it judged: the play's replay.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "game/play/Chart.h"
#include "game/play/Judge.h"
#include "game/play/LaneRules.h"
#include "game/play/Scoreboard.h"
#include "game/play/Signal.h"

namespace play {

inline constexpr int LaneCount = 4;

// At a rate other than 1 the play clock runs that much faster than the music as heard at 1:
// chart time is play-clock time, while the player's timing and every judgement window are
// heard time, as the player feels them (a perfect is as tight at 0.75x as at 1x).
struct PlaySettings {
    LaneRules lanes = LaneRules(1);  // the motion, with its scroll speed
    int timingOffsetMs = 0;          // the player's timing: every note is heard this much later
    std::uint64_t seed = 0;          // every random draw of the play (the lanes of "any lane" notes)
    double rate = 1;                 // the music's speed: play-clock seconds per heard second

    // The timing offset on the play clock, ms.
    double OffsetOnClockMs() const { return timingOffsetMs * rate; }
};

enum class InputKind {
    Down,   // a lane key pressed
    Up,     // a lane key let go
    Flick,  // a lane flicked
};

struct InputEvent {
    double time = 0;  // seconds on the play clock (the track time), sub-ms kept
    int lane = 1;     // 1 to 4
    InputKind kind = InputKind::Down;
};

// What an input did.
enum class InputOutcome {
    None,     // met no note (and let go of no hold)
    Perfect,  // a press or a flick hit a note, perfect
    Cool,     // a press hit a note, cool
    Held,     // a key let go of a hold held through to its end
    Early,    // a key let go of a hold before its end: the hold will be missed
};

// An input as the session took it.
struct TakenInput {
    InputEvent event;  // its time on the session's grid, never before an earlier input's
    InputOutcome outcome = InputOutcome::None;
};

// A judgement the session made.
struct JudgedNote {
    int note = 0;  // index into the chart's notes
    int lane = 0;  // the lane it was played on, 1 to 4
    NoteKind kind = NoteKind::Tap;
    bool holdEnd = false;  // the judgement of a hold's body, not of its head
    Grade grade = Grade::Miss;
    float errorMs = 0;  // a press's or a flick's signed error; 0 otherwise
};

class PlaySession {
public:
    // The chart is copied; the scoreboard is the caller's and must outlive the session.
    PlaySession(const Chart& chart, PlaySettings settings, Scoreboard& board);

    // Gives every "any lane" note (lane 0) its lane for the play, drawn from the seed in
    // note order: lanes 1 to 3, as they always were.
    static void DrawAnyLanes(std::vector<ChartNote>& notes, std::uint64_t seed);

    const Chart& GetChart() const { return chart; }
    const PlaySettings& Settings() const { return settings; }
    Scoreboard& Board() const { return board; }
    int NoteCount() const { return static_cast<int>(chart.notes.size()); }
    // The lane note i is played on, 1 to 4 ("any lane" notes drawn from the seed at the start).
    int Lane(int note) const { return chart.notes[note].lane; }
    // When note i reaches the line, seconds on the play clock.
    float Arrival(int note) const { return arrivals[note]; }
    // When the hold note i ends, seconds on the play clock.
    double HoldEnd(int note) const;
    // Whether note i's head has been judged.
    bool HeadJudged(int note) const { return state[note].headJudged; }

    // ---- Inputs, each at its own moment: what is due before it is judged first. A moment is
    // taken to the nearest TimeGrid step (and never before what was judged already), so a
    // replay's milliseconds give back the very same moment.
    static constexpr double TimeGrid = 1.0 / (1 << 20);  // seconds, about a microsecond
    InputOutcome Feed(const InputEvent& event);
    // A press and a flick return the judgement of the note they hit, if any.
    std::optional<JudgedNote> Press(int lane, double time);
    InputOutcome Release(int lane, double time);
    std::optional<JudgedNote> Flick(int lane, double time);
    // Every input taken so far, in order.
    const std::vector<TakenInput>& Inputs() const { return inputs; }
    // How far the play has been judged: the latest moment advanced to, seconds.
    double JudgedUpTo() const { return advancedTo; }
    // Judges what is due by `time`: notes passed unhit, hold bodies at their end. Time only
    // moves forward: an earlier time judges nothing.
    void AdvanceTo(double time);
    // The lane's first note not yet judged at `time` (after what is due by then), or none.
    std::optional<int> NextNote(int lane, double time);

    // ---- Holds
    // Whether the lane's key holds a hit hold (its ticks run, its end can be held through).
    bool Holding(int lane) const { return lanes[lane - 1].holding; }

    // Every judgement, as it is made.
    Signal<const JudgedNote&> judged;

private:
    struct NoteState {
        bool headJudged = false;
        bool bodyJudged = false;
        bool heldThrough = false;
    };
    struct LaneState {
        std::deque<int> heads;    // notes whose head is not yet judged, in time order
        std::vector<int> bodies;  // holds whose body is not yet judged
        bool holding = false;
        double tickFrom = 0;  // when the hold was hit: its ticks count from there
        int ticks = 0;        // ticks scored since
    };
    enum class Due { Head, Body, Tick };

    bool ValidLane(int lane) const { return lane >= 1 && lane <= LaneCount; }
    // The moment an input is taken at, on the grid.
    double TakenTime(double time) const;
    void Take(const InputEvent& event, InputOutcome outcome);
    static InputOutcome OutcomeOf(const std::optional<JudgedNote>& hit);
    // The earliest due judgement by `time`, if any: true when one was made.
    bool JudgeNextDue(double time);
    void MissHead(int note);
    void JudgeBody(int note);
    JudgedNote Report(int note, bool holdEnd, Grade grade, float errorMs);
    // Play-clock seconds as heard, and heard ms (a judgement window) on the play clock in seconds.
    double Heard(double seconds) const { return seconds / settings.rate; }
    double OnClock(double heardMs) const { return heardMs / 1000 * settings.rate; }

    Chart chart;
    PlaySettings settings;
    Scoreboard& board;
    std::vector<float> arrivals;
    std::vector<NoteState> state;
    LaneState lanes[LaneCount];
    std::vector<TakenInput> inputs;
    double advancedTo = -1e300;
};

}  // namespace play
