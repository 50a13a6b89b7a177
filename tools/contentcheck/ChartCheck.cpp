#include "tools/contentcheck/ChartCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "game/play/LaneRules.h"

namespace contentcheck {
namespace {

using nlohmann::json;

// The shipped motion: the scroll speed the charts are made for.
constexpr play::LaneRules Motion;

// The game reads every value through its text, so "12" counts like 12.
std::optional<double> Number(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        size_t used = 0;
        try {
            const double parsed = std::stod(text, &used);
            if (used == text.size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// Integers are parsed from the same text as 32-bit integers: 120.0 or "1e2" do not parse.
std::optional<int> WholeNumber(const json& value) {
    std::string text;
    if (value.is_number_integer()) {
        text = value.dump();
    } else if (value.is_string()) {
        text = value.get<std::string>();
    } else {
        return std::nullopt;
    }
    static const std::regex integer("[+-]?[0-9]{1,10}");
    if (!std::regex_match(text, integer)) return std::nullopt;
    const long long parsed = std::stoll(text);
    if (parsed > 2147483647LL || parsed < -2147483648LL) return std::nullopt;
    return static_cast<int>(parsed);
}

struct Note {
    double timeMs;
    int lane;
    int type;
    double length;
    size_t row;
};

// How late a note reaches the judgement volume's centre, in seconds, when spawned in `frame`
// of a play at 60 fps: its motion is run frame by frame from the spawn point, as the game
// runs it. Zero for a note that catches up its place before its time.
double LatenessFromSpawn(double timeMs, int frame) {
    constexpr double Frame = 1.0 / 60;
    const auto timeOffset = static_cast<float>(timeMs * 0.001);
    float z = play::LaneRules::SpawnZ;
    double t = frame * Frame;
    for (double end = timeMs / 1000 + 10; t < end; t += Frame) {
        // It moves from the frame after its spawn.
        const float next = play::LaneRules::StepTowards(
            z, Motion.TargetZ(timeOffset, t + Frame, play::LaneRules::NoteDepth), Motion.MoveSpeed() * Frame);
        if (next <= play::LaneRules::JudgeCentreZ) {
            const double crossing = t + Frame * (z - play::LaneRules::JudgeCentreZ) / (z - next);
            return std::max(0.0, crossing - timeMs / 1000);
        }
        z = next;
    }
    return 1e9;
}

// Every note spawned as the game spawns it: in the first frame at least SpawnLeadMs before its
// time, one a frame, in chart order, with no timing offset; a note that arrives late cannot be
// hit on the beat.
void CheckReach(const std::string& name, const std::vector<Note>& notes, std::vector<std::string>& problems) {
    constexpr double FramesPerSecond = 60;
    int frame = 0;
    for (const Note& note : notes) {
        const double due = (note.timeMs - Motion.SpawnLeadMs()) / 1000 * FramesPerSecond;
        frame = std::max(frame + 1, static_cast<int>(std::ceil(due - 1e-9)));
        const double late = LatenessFromSpawn(note.timeMs, frame);
        if (late > 0.001) {
            problems.push_back(name + ": row " + std::to_string(note.row) + ": reaches the judgement line " +
                               std::to_string(static_cast<int>(std::lround(late * 1000))) +
                               " ms late: spawned at " + std::to_string(frame / FramesPerSecond) +
                               " s, it cannot catch up its place");
        }
    }
}

}  // namespace

ChartFacts CheckChart(const std::string& name, const std::string& text, std::vector<std::string>& problems) {
    ChartFacts facts;
    auto problem = [&](const std::string& message) { problems.push_back(name + ": " + message); };
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem("is not JSON");
        return facts;
    }
    if (!doc.is_object() || !doc.contains("song") || !doc["song"].is_object() || doc["song"].empty()) {
        problem("has no object \"song\"");
        return facts;
    }
    const json& song = doc["song"];
    // 0 stands for unreadable: neither may be 0 in a good chart.
    const int bpm = song.contains("bpm") ? WholeNumber(song["bpm"]).value_or(0) : 0;
    if (bpm <= 0) problem("\"bpm\" must be a whole number above 0");
    const double time = song.contains("time") ? Number(song["time"]).value_or(0) : 0;
    if (time <= 0) problem("\"time\" must be a number of seconds above 0");
    const std::string difficulty =
        song.value("difficulty", json()).is_string() ? song["difficulty"].get<std::string>() : "";
    if (difficulty != "easy" && difficulty != "normal" && difficulty != "hard") {
        problem("\"difficulty\" must be \"easy\", \"normal\" or \"hard\"");
    }
    if (!song.contains("noteList") || !song["noteList"].is_array()) {
        problem("has no array \"noteList\"");
        return facts;
    }
    facts.time = time;
    facts.difficulty = difficulty;

    std::vector<Note> notes;
    const json& rows = song["noteList"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        const json& row = rows[i];
        if (!row.is_array() || row.size() != 4) {
            problem(where + "needs exactly four values [time ms, lane, type, length]");
            continue;
        }
        const auto at = Number(row[0]);
        const auto lane = WholeNumber(row[1]);
        const auto type = WholeNumber(row[2]);
        const auto length = Number(row[3]);
        if (!at || !lane || !type || !length) {
            problem(where + "has a value that does not parse (lane and type are whole numbers)");
            continue;
        }
        if (*lane < 0 || *lane > 4) problem(where + "lane " + std::to_string(*lane) + " is outside 0 to 4");
        if (*type < 1 || *type > 4) problem(where + "type " + std::to_string(*type) + " is not 1 to 4");
        const bool hold = *type == 3 || *type == 4;
        if (hold && *length <= 0) problem(where + "a hold needs a length above 0 beats");
        if (hold && *lane == 0) problem(where + "a hold needs a lane of its own, not lane 0");
        if (*at < 0 || (time > 0 && *at > time * 1000)) problem(where + "note time lies outside the song");
        if (!notes.empty() && *at < notes.back().timeMs)
            problem(where + "note time is earlier than the row before");
        notes.push_back({*at, *lane, *type, hold ? *length : 0, i + 1});
    }
    facts.notes = static_cast<int>(notes.size());
    CheckReach(name, notes, problems);
    if (bpm <= 0) return facts;

    // Holds: nothing else in their lane (lane 0 may become lanes 1 to 3) until they end.
    const double beatMs = 60000.0 / bpm;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& hold = notes[i];
        if (hold.type != 3 && hold.type != 4) continue;
        const double end = hold.timeMs + hold.length * beatMs;
        if (time > 0 && end > time * 1000) {
            problems.push_back(name + ": row " + std::to_string(hold.row) + ": the hold ends after the song");
        }
        for (size_t j = 0; j < notes.size(); ++j) {
            const Note& other = notes[j];
            if (j == i || other.timeMs < hold.timeMs || other.timeMs > end) continue;
            const bool sameLane = other.lane == hold.lane || (other.lane == 0 && hold.lane <= 3);
            if (sameLane && (other.timeMs > hold.timeMs || other.lane == 0)) {
                problems.push_back(name + ": row " + std::to_string(other.row) + ": lane " +
                                   std::to_string(other.lane) + " is still held by the hold of row " +
                                   std::to_string(hold.row));
            }
        }
    }
    for (size_t i = 1; i < notes.size(); ++i) {
        if (notes[i].timeMs == notes[i - 1].timeMs && notes[i].lane == notes[i - 1].lane &&
            notes[i].lane != 0) {
            problems.push_back(name + ": row " + std::to_string(notes[i].row) +
                               ": two notes at one time on lane " + std::to_string(notes[i].lane));
        }
    }
    return facts;
}

}  // namespace contentcheck
