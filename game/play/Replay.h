#pragma once
// One play kept to be seen and checked again: the chart it was of, the settings and seed it
// was played with, every input as its session took it, and the figures it earned. The file
// format is docs/replay-format.md.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/play/PlaySession.h"
#include "game/play/Scoreboard.h"

namespace play {

struct ReplayChart {
    std::string hash;        // SHA-256 of the chart's source bytes, lower-case hex
    std::string songId;      // the catalogue's song id
    std::string difficulty;  // the chart's difficulty name
};

struct ReplaySettings {
    int timingOffsetMs = 0;  // the player's timing: notes arrived this much later
    double scrollSpeed = 1;  // the lanes' scroll speed
    double rate = 1;         // the music's speed
};

// A revive: the play, stopped out of life, went on with this life.
struct ReplayRevive {
    double timeMs = 0;  // chart time of the revive
    int life = 1;
};

struct ReplayEvent {
    double timeMs = 0;  // chart time on the play clock, ms
    int lane = 1;       // 1 to 4
    InputKind kind = InputKind::Down;
    std::optional<InputOutcome> outcome;  // what it did in the play; unset in a hand-written one
};

// The figures line of a play.
struct ReplayFigures {
    int score = 0;
    int perfect = 0;
    int cool = 0;
    int miss = 0;
    int maxCombo = 0;
    int stars = 0;  // 0 for a failed play
    int holdTicks = 0;
    double errorMeanMs = 0;
    double errorStdDevMs = 0;
    std::vector<float> errorsMs;  // each press's and flick's signed error, in order
    bool completed = false;       // the song ran to its end

    // The figures of a scoreboard, ended as `completed` says.
    static ReplayFigures Of(const Scoreboard& board, bool completed) {
        const PlayRecord record = board.Record(completed);
        return {record.score,         record.perfect,    record.cool,      record.miss,
                record.maxCombo,      record.stars,      record.holdTicks, record.errorMeanMs,
                record.errorStdDevMs, board.HitErrors(), completed};
    }
    bool operator==(const ReplayFigures&) const = default;
};

struct Replay {
    static constexpr int Version = 1;

    ReplayChart chart;
    ReplaySettings settings;
    std::uint64_t seed = 0;               // every random draw of the play
    std::string player;                   // the player's id; empty when not signed in
    std::string date;                     // when it was played, UTC, ISO 8601
    int life = Scoreboard::StartingLife;  // the life the play began with
    std::vector<ReplayRevive> revives;
    std::optional<double> endMs;  // chart time the play was judged up to when it ended
    std::vector<ReplayEvent> events;
    std::optional<ReplayFigures> figures;  // unset in a hand-written one: nothing to compare
};

}  // namespace play
