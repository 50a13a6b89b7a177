/*
 * Merges the events that share a sixteenth into one candidate with a salience, then builds a chart
 * per difficulty from that shared map. Each builder first picks the strongest onsets that keep
 * their distance, then walks them in time order and turns them into holds, chords, flicks or taps.
 * Placing depends on what came before, through the last lane used and the lanes still held, so the
 * order matters. Chance is drawn from a hash of seed, step and salt, so the same song gives the
 * same charts. A song with a script skips all of this and gets one chart copied from it.
 */
#include "tools/songsynth/ChartMaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "game/play/LaneRules.h"

namespace songsynth {
namespace {

struct Rules {
    const char* name;
    double rate;       // notes a second to aim for
    double minGap;     // seconds between two picked onsets
    int grid;          // sixteenths between allowed steps (melody may use half of it)
    int holdMinSteps;  // shortest melody note that becomes a hold
    double holdChance;
    double flickChance;        // on a snare
    double accentFlickChance;  // on an accented snare
    double chordChance;        // on a strong onset
    double anyLaneChance;      // a plain tap written as lane 0
    bool holdsAlone;           // onsets during a hold are left out
};

constexpr std::array<Rules, 3> AllRules = {{
    {"easy", 1.5, 0.42, 4, 6, 0.6, 0.03, 0.3, 0.0, 0.08, true},
    {"normal", 3.0, 0.21, 2, 6, 0.5, 0.1, 0.5, 0.1, 0.05, false},
    {"hard", 5.6, 0.11, 1, 4, 0.5, 0.18, 0.7, 0.35, 0.02, false},
}};

// A note appears at the far end of its lane SpawnLeadMs before its time; one due before the
// music starts appears late and cannot reach the line on time. Half a second more leaves room
// for a negative timing offset and gives the player a moment after the countdown.
constexpr double FirstNoteSeconds = play::LaneRules::BaseSpawnLeadMs / 1000 + 0.5;
constexpr double LaneRest = 0.15;  // seconds a lane stays empty after a hold ends

// All the events of one sixteenth merged; the flags tell which parts sounded, and they later
// decide lane and note type.
struct Candidate {
    int step = 0;
    double time = 0;
    double salience = 0;
    bool kick = false, snare = false, snareAccent = false, crash = false, bass = false, lead = false;
    int pitch = 0;      // lead, else bass pitch
    int leadSteps = 0;  // how long the lead note is held
};

// Hashes its arguments to a number from 0 up to but not including 1, using the top 53 bits. It
// keeps no state, so adding or removing a draw for one step leaves the draws of other steps alone.
double Unit(unsigned seed, int step, int salt) {
    uint64_t x = (uint64_t(seed) << 32) ^ (uint64_t(uint32_t(step)) << 6) ^ uint64_t(salt);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return double(x >> 11) / double(1ull << 53);
}

// Salience adds up over the parts on a step: an accented kick (3.0), a crash (2.0) and a lead note
// (3.0) on the first step of a bar give 8.0, plus 1.0 for the bar line, so 9.0.
std::map<int, Candidate> Collect(const std::vector<Event>& events) {
    std::map<int, Candidate> out;
    for (const Event& e : events) {
        if (e.part == Part::Pad || e.part == Part::Cue) continue;  // no clear onset, or scripted
        Candidate& c = out[e.step];
        c.step = e.step;
        c.time = e.time;
        switch (e.part) {
            case Part::Kick:
                c.salience += e.accent ? 3.0 : 2.5;
                c.kick = true;
                break;
            case Part::Snare:
                c.salience += 2.5;
                c.snare = true;
                c.snareAccent |= e.accent;
                break;
            case Part::Hat:
                c.salience += 0.5;
                break;
            case Part::OpenHat:
                c.salience += 0.8;
                break;
            case Part::Crash:
                c.salience += 2.0;
                c.crash = true;
                break;
            case Part::Bass:
                c.salience += 1.5;
                c.bass = true;
                // The lead's pitch wins whichever of the two comes first: bass does not overwrite
                // it, and lead overwrites bass.
                if (!c.lead) c.pitch = e.pitch;
                break;
            case Part::Lead:
                c.salience += 3.0;
                c.lead = true;
                c.pitch = e.pitch;
                c.leadSteps = e.lengthSteps;
                break;
            case Part::Arp:
                c.salience += 0.8;
                break;
            default:
                break;
        }
    }
    for (auto& [step, c] : out) {
        if (step % 16 == 0)
            c.salience += 1.0;
        else if (step % 4 == 0)
            c.salience += 0.6;
        else if (step % 2 == 0)
            c.salience += 0.2;
    }
    return out;
}

// Milliseconds rounded to one decimal: 1.23456 s becomes 1234.6.
double Ms(double seconds) {
    return std::round(seconds * 10000.0) / 10.0;
}

class ChartBuilder {
public:
    ChartBuilder(const Song& song, const std::map<int, Candidate>& candidates, const Rules& rules, int salt)
        : song_(song), candidates_(candidates), rules_(rules), salt_(salt) {
        // The pitch range is taken over every lead note, including those this difficulty never
        // picks, so a pitch prefers the same lane in each chart of the song.
        for (const auto& [step, c] : candidates_) {
            if (c.lead) {
                lowPitch_ = std::min(lowPitch_, c.pitch);
                highPitch_ = std::max(highPitch_, c.pitch);
            }
        }
    }

    Chart Build() {
        Chart chart{rules_.name, song_.bpm, song_.PlaySeconds(), {}};
        const std::vector<const Candidate*> picked = Pick();
        for (const Candidate* c : picked) {
            // holdUntil_ is set by Place on an earlier pass, so this test works only because
            // picked is in time order.
            if (rules_.holdsAlone && c->time < holdUntil_) continue;
            Place(*c, chart.notes);
        }
        return chart;
    }

private:
    bool Allowed(const Candidate& c) const {
        if (c.time < FirstNoteSeconds || c.time > song_.TotalBars() * song_.BarSeconds() - 0.2) return false;
        // Half of a grid of 1 is 0, and the max keeps the modulo below from dividing by zero on
        // hard.
        const int melodyGrid = std::max(1, rules_.grid / 2);
        return c.step % rules_.grid == 0 || (c.lead && c.step % melodyGrid == 0);
    }

    // Strongest onsets first, each kept only with room around it, until the pace is reached.
    std::vector<const Candidate*> Pick() const {
        std::vector<const Candidate*> pool;
        for (const auto& [step, c] : candidates_) {
            if (Allowed(c)) pool.push_back(&c);
        }
        if (pool.empty()) return {};
        const double span = pool.back()->time - pool.front()->time;
        // A chord puts two notes on one onset, so fewer onsets are needed for the same pace. On
        // normal, 60 seconds give 3.0 * 60 / 1.025, or 175 onsets.
        const size_t target = static_cast<size_t>(rules_.rate * span / (1.0 + 0.25 * rules_.chordChance));
        std::vector<std::pair<double, const Candidate*>> ranked;
        // The jitter of up to 0.3 mixes onsets of equal or nearly equal salience, so ties are not
        // simply settled in favour of the earliest.
        for (const Candidate* c : pool)
            ranked.push_back({c->salience + 0.3 * Unit(song_.seed, c->step, salt_), c});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Keyed by time, so onsets accepted in order of strength come out in the time order that
        // Place relies on. The pointers refer to entries of candidates_, which has to outlive
        // them.
        std::map<double, const Candidate*> kept;
        for (const auto& [score, c] : ranked) {
            if (kept.size() >= target) break;
            // Only the nearest kept onset on each side can be too close, so two comparisons are
            // enough. A rejected onset does not count towards the target, and weaker ones still
            // get their turn.
            auto after = kept.lower_bound(c->time);
            if (after != kept.end() && after->first - c->time < rules_.minGap) continue;
            if (after != kept.begin() && c->time - std::prev(after)->first < rules_.minGap) continue;
            kept[c->time] = c;
        }
        std::vector<const Candidate*> out;
        for (const auto& [time, c] : kept) out.push_back(c);
        return out;
    }

    bool Free(int lane, double time) const { return laneBusyUntil_[lane] <= time; }

    // Lead comes before snare, kick and bass when several sound together. The turn counters
    // advance on each call, even when ChooseLane then settles on another lane.
    int PreferredLane(const Candidate& c) {
        if (c.lead) {
            const int range = std::max(1, highPitch_ - lowPitch_ + 1);
            // Splits the song's lead range into four bands, low notes on lane 1. With pitches 60
            // to 72 the range is 13, so 66 gives 24 / 13 = 1 and lane 2, and 72 gives 48 / 13 = 3
            // and lane 4.
            return 1 + std::min(3, (c.pitch - lowPitch_) * 4 / range);
        }
        if (c.snare) return (snareTurn_++ % 2) ? 4 : 3;
        if (c.kick) return (kickTurn_++ % 2) ? 2 : 1;
        if (c.bass) return 2 + (c.pitch % 2);
        return 1 + int(Unit(song_.seed, c.step, salt_ + 7) * 4);
    }

    // The preferred lane unless it is held, or it would repeat the last lane too quickly.
    int ChooseLane(const Candidate& c, int avoid) {
        // Here avoid is the lane already taken by the other note of a chord, or 0 for none. A
        // result of 0 means no lane is available, and callers must check for it before using it as
        // a lane, since 0 in a note means any lane.
        int lane = PreferredLane(c);
        const bool quickRepeat = lastLane_ == lane && c.time - lastTime_ < 0.3;
        if (quickRepeat || !Free(lane, c.time) || lane == avoid) {
            const int direction = Unit(song_.seed, c.step, salt_ + 3) < 0.5 ? -1 : 1;
            // Nearest lanes first, trying the drawn side before the other at each distance, so the
            // note stays close to where its pitch or drum would put it.
            for (int distance = 1; distance <= 3; ++distance) {
                for (int sign : {direction, -direction}) {
                    const int other = lane + sign * distance;
                    if (other >= 1 && other <= 4 && Free(other, c.time) && other != avoid &&
                        other != lastLane_) {
                        return other;
                    }
                }
            }
            // Second pass without the rule against the last lane: a quick repeat is preferred to
            // losing the note.
            for (int other = 1; other <= 4; ++other) {
                if (Free(other, c.time) && other != avoid) return other;
            }
            return 0;
        }
        return lane;
    }

    void Place(const Candidate& c, std::vector<ChartNote>& notes) {
        // One roll serves both holds and chords. Holds take its low end and ordinary chords its
        // high end: on normal, below 0.5 for a hold and above 0.9 for a chord.
        const double roll = Unit(song_.seed, c.step, salt_ + 11);
        const bool holdActive = holdUntil_ > c.time;
        const double beatSeconds = 60.0 / song_.bpm;

        // A held melody note becomes a hold of its own length (whole half-beats, at most 4 beats).
        if (c.lead && c.leadSteps >= rules_.holdMinSteps && !holdActive && roll < rules_.holdChance) {
            // Rounds down to half beats: 7 steps give floor(3.5) / 2 = 1.5 beats, and 20 steps
            // give 5, capped at 4.
            const double beats = std::min(4.0, std::floor(c.leadSteps / 2.0) / 2.0);
            const double end = c.time + beats * beatSeconds;
            if (beats >= 1.0) {
                const int lane = ChooseLane(c, 0);
                if (lane != 0) {
                    // Every third hold of the chart is type 4, the others type 3.
                    notes.push_back({Ms(c.time), lane, (holdCount_++ % 3 == 2) ? 4 : 3, beats});
                    laneBusyUntil_[lane] = end + LaneRest;
                    // The rest is included here too, so the next hold cannot start until the lane
                    // of this one is free again.
                    holdUntil_ = end + LaneRest;
                    Remember(lane, c.time);
                    return;
                }
            }
        }

        const bool strong = c.crash || c.snareAccent || (c.kick && c.step % 4 == 0 && (c.lead || c.snare));
        // A crash has its own 0.8 chance, whatever the difficulty's chordChance. On easy that
        // chance is 0 and the roll stays below 1, so only crashes make chords there.
        const bool chord = c.crash ? roll < 0.8 : strong && roll > 1.0 - rules_.chordChance;
        int type = 1;
        if (c.snare && !c.crash) {
            const double chance = c.snareAccent ? rules_.accentFlickChance : rules_.flickChance;
            if (Unit(song_.seed, c.step, salt_ + 13) < chance) type = 2;
        }
        if (chord) {
            const int first = ChooseLane(c, 0);
            if (first != 0) {
                // The partner is the mirrored lane, 1 with 4 and 2 with 3. If that is held, any
                // other free lane will do; if there is none, the onset falls through to a single
                // note below.
                int second = 5 - first;
                if (!Free(second, c.time)) second = ChooseLane(c, first);
                if (second != 0 && second != first) {
                    // Only the lower-numbered lane can carry the flick; its partner is a plain
                    // tap.
                    notes.push_back({Ms(c.time), std::min(first, second), type, 0});
                    notes.push_back({Ms(c.time), std::max(first, second), 1, 0});
                    Remember(second, c.time);
                    return;
                }
            }
        }
        if (type == 1 && !holdActive && Unit(song_.seed, c.step, salt_ + 17) < rules_.anyLaneChance) {
            notes.push_back({Ms(c.time), 0, 1, 0});
            // Remembering lane 0 clears the repeat rule for the next note, since no real lane
            // equals 0.
            Remember(0, c.time);
            return;
        }
        const int lane = ChooseLane(c, 0);
        if (lane == 0) return;  // every lane held: the onset stays unplayed
        notes.push_back({Ms(c.time), lane, type, 0});
        Remember(lane, c.time);
    }

    void Remember(int lane, double time) {
        lastLane_ = lane;
        lastTime_ = time;
    }

    const Song& song_;
    const std::map<int, Candidate>& candidates_;
    const Rules& rules_;
    const int salt_;
    int lowPitch_ = 127, highPitch_ = 0;
    // Indexed by lane number directly, which is why there are five entries for four lanes.
    std::array<double, 5> laneBusyUntil_{};
    double holdUntil_ = 0;
    int lastLane_ = 0;
    double lastTime_ = -1;
    int snareTurn_ = 0, kickTurn_ = 0, holdCount_ = 0;
};

// Copies the script as written, with no thinning or lane choice. Beats become milliseconds at the
// song's tempo: beat 4 at 120 bpm is 2000. A length on a tap or flick is dropped.
Chart ScriptedChart(const Song& song) {
    Chart chart{"easy", song.bpm, song.PlaySeconds(), {}};
    const double beatSeconds = 60.0 / song.bpm;
    for (const ScriptNote& note : song.script) {
        const bool hold = note.type == 3 || note.type == 4;
        chart.notes.push_back({Ms(note.beat * beatSeconds), note.lane, note.type, hold ? note.length : 0});
    }
    // The script may be in any order; notes at the same time keep the order they were written in.
    std::stable_sort(chart.notes.begin(), chart.notes.end(),
                     [](const ChartNote& a, const ChartNote& b) { return a.timeMs < b.timeMs; });
    return chart;
}

}  // namespace

std::vector<Chart> MakeCharts(const Song& song, const std::vector<Event>& events) {
    if (!song.script.empty()) return {ScriptedChart(song)};
    const std::map<int, Candidate> candidates = Collect(events);
    std::vector<Chart> charts;
    for (size_t i = 0; i < AllRules.size(); ++i) {
        // A new builder for each difficulty starts with no held lanes and fresh counters. The
        // salts 0, 101 and 202 give the difficulties different draws for the same step.
        charts.push_back(ChartBuilder(song, candidates, AllRules[i], int(i) * 101).Build());
    }
    return charts;
}

}  // namespace songsynth
