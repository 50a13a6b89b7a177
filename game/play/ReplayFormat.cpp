/*
 * Writes replays as JSON, packed with gzip for a file, and reads them back, checking the members
 * it knows. Read unpacks if need be and tries the quick way first: ReplayEventRows takes the
 * events from the text and Reader checks the rest. If that fails, the whole document is parsed and
 * a new Reader goes over it, so faults in the document are reported from this second pass.
 * Reader's checks return false on a fault and keep the first one in `fault`; Document chains them
 * so that the first failure ends the reading.
 */
#include "game/play/ReplayFormat.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "common/BoundedJson.h"
#include "common/Gzip.h"
#include "game/play/ReplayEventRows.h"
#include "game/play/ReplayNames.h"

namespace play {

namespace {

using Json = nlohmann::json;

constexpr std::size_t MaxTextBytes = 200;  // an id, a name, a date
constexpr long long MaxLife = 1000;
constexpr std::size_t MaxRevives = 1000;

// Json and FiguresJson both write figures through here, with the member names that Reader::Figures
// looks up, so a name has to change in both places.
Json FiguresObject(const ReplayFigures& figures) {
    return {{"score", figures.score},
            {"perfect", figures.perfect},
            {"cool", figures.cool},
            {"miss", figures.miss},
            {"maxCombo", figures.maxCombo},
            {"stars", figures.stars},
            {"holdTicks", figures.holdTicks},
            {"errorMeanMs", figures.errorMeanMs},
            {"errorStdDevMs", figures.errorStdDevMs},
            {"errorsMs", figures.errorsMs},
            {"completed", figures.completed}};
}

// Reading one document: the first fault found stops it.
class Reader {
public:
    std::string fault;

    // Returns false so that a check can fail and return in one statement. A later fault never
    // replaces the first, so a Reader serves one document.
    bool Fail(std::string what) {
        if (fault.empty()) fault = std::move(what);
        return false;
    }

    std::optional<Replay> Refuse(std::string what) {
        Fail(std::move(what));
        return std::nullopt;
    }

    // A null member counts as absent. The pointer looks into `object`, so it is good only while
    // the document lives. For an optional member, nullptr comes without a fault, and the caller
    // keeps its default.
    const Json* Member(const Json& object, const char* name, const char* where, bool required = true) {
        auto it = object.find(name);
        if (it != object.end() && !it->is_null()) return &*it;
        if (required) Fail(std::string(where) + ": \"" + name + "\" is missing");
        return nullptr;
    }

    bool Text(const Json& object, const char* name, const char* where, std::string& out,
              bool required = true) {
        const Json* value = Member(object, name, where, required);
        // An optional text that is absent succeeds and leaves `out` as it was.
        if (!value) return !required;
        if (!value->is_string()) return Fail(std::string(where) + ": \"" + name + "\" is not a text");
        out = value->get<std::string>();
        if (out.size() > MaxTextBytes) return Fail(std::string(where) + ": \"" + name + "\" is too long");
        return true;
    }

    // What a value is called in a fault: a text, or a function that makes it, called only
    // for a fault (a document's thousands of events are named by their number).
    template <class What>
    static std::string Said(const What& what) {
        if constexpr (std::is_invocable_v<const What&>) {
            return what();
        } else {
            return std::string(what);
        }
    }

    template <class What>
    bool Number(const Json& value, const What& what, double low, double high, double& out) {
        if (!value.is_number()) return Fail(Said(what) + " is not a number");
        // The bounds are inclusive. `out` is written before the test, so it must not be used after
        // a false.
        out = value.get<double>();
        if (!std::isfinite(out) || out < low || out > high)
            return Fail(Said(what) + " is out of range (" + BoundedJson::Shortened(value) + ")");
        return true;
    }

    template <class What>
    bool Whole(const Json& value, const What& what, long long low, long long high, long long& out) {
        // Goes by how the number was written: 3.0 is held as a floating value and refused, even
        // though it is whole.
        if (!value.is_number_integer()) return Fail(Said(what) + " is not a whole number");
        // Tested as unsigned first, because get<long long> would wrap: 18446744073709551615 would
        // become -1 and pass a range that reaches below zero. The cast of `high` needs it to be 0
        // or more.
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() > static_cast<unsigned long long>(high))
            return Fail(Said(what) + " is out of range");
        out = value.get<long long>();
        if (out < low || out > high)
            return Fail(Said(what) + " is out of range (" + std::to_string(out) + ")");
        return true;
    }

    bool WholeMember(const Json& object, const char* name, const char* where, long long low, long long high,
                     int& out) {
        const Json* value = Member(object, name, where);
        long long read = 0;
        if (!value || !Whole(*value, std::string(where) + " \"" + name + "\"", low, high, read)) return false;
        // The cast is lossless only while callers keep `low` and `high` within the range of int.
        out = static_cast<int>(read);
        return true;
    }

    bool Chart(const Json& document, ReplayChart& chart) {
        const Json* object = Member(document, "chart", "replay");
        if (!object) return false;
        if (!object->is_object()) return Fail("replay: \"chart\" is not an object");
        if (!Text(*object, "hash", "chart", chart.hash) || !Text(*object, "songId", "chart", chart.songId) ||
            !Text(*object, "difficulty", "chart", chart.difficulty, false))
            return false;
        // Exactly 64 characters, since SHA-256 is 32 bytes at two hex digits each. ReplayCheck
        // compares hashes as plain strings, so only the lower-case spelling is taken.
        const bool hex =
            chart.hash.size() == 64 && chart.hash.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (!hex) return Fail("chart: \"hash\" is not a SHA-256 in lower-case hex");
        if (chart.songId.empty()) return Fail("chart: \"songId\" is empty");
        return true;
    }

    bool Settings(const Json& document, ReplaySettings& settings) {
        const Json* object = Member(document, "settings", "replay", false);
        // Without settings, or without one of them, the defaults of ReplaySettings stand: offset
        // 0, both speeds 1.
        if (!object) return true;
        if (!object->is_object()) return Fail("replay: \"settings\" is not an object");
        if (const Json* offset = Member(*object, "timingOffsetMs", "settings", false)) {
            long long read = 0;
            if (!Whole(*offset, "settings \"timingOffsetMs\"", -ReplayFormat::MaxTimingOffsetMs,
                       ReplayFormat::MaxTimingOffsetMs, read))
                return false;
            settings.timingOffsetMs = static_cast<int>(read);
        }
        if (const Json* speed = Member(*object, "scrollSpeed", "settings", false))
            if (!Number(*speed, "settings \"scrollSpeed\"", 0.1, 10, settings.scrollSpeed)) return false;
        if (const Json* rate = Member(*object, "rate", "settings", false))
            if (!Number(*rate, "settings \"rate\"", 0.25, 4, settings.rate)) return false;
        return true;
    }

    bool Event(const Json& row, std::size_t index, ReplayEvent& event) {
        const auto where = [index] { return "event " + std::to_string(index + 1); };
        // Settled first, so that row[0] to row[2] exist below and row[3] is read only with four
        // entries.
        if (!row.is_array() || row.size() < 3 || row.size() > 4)
            return Fail(where() + " is not [timeMs, lane, kind] or [timeMs, lane, kind, outcome]");
        if (!Number(
                row[0], [&] { return where() + " time"; }, -ReplayFormat::MaxTimeMs, ReplayFormat::MaxTimeMs,
                event.timeMs))
            return false;
        long long lane = 0;
        if (!Whole(
                row[1], [&] { return where() + " lane"; }, 1, LaneCount, lane))
            return false;
        event.lane = static_cast<int>(lane);
        // A value that is no string is turned away before get_ref, which throws on a wrong type.
        std::optional<InputKind> kind =
            row[2].is_string() ? KindNamed(row[2].get_ref<const std::string&>()) : std::nullopt;
        if (!kind) return Fail(where() + ": the kind is not \"down\", \"up\" or \"flick\"");
        event.kind = *kind;
        if (row.size() == 4) {
            event.outcome =
                row[3].is_string() ? OutcomeNamed(row[3].get_ref<const std::string&>()) : std::nullopt;
            if (!event.outcome) return Fail(where() + ": the outcome is not one of the documented names");
        }
        return true;
    }

    bool Events(const Json& document, std::vector<ReplayEvent>& events) {
        // After the shortcut this is the empty array left in `rest`, which passes; Read puts the
        // real events in afterwards.
        const Json* rows = Member(document, "events", "replay");
        if (!rows) return false;
        if (!rows->is_array()) return Fail("replay: \"events\" is not an array");
        if (rows->size() > ReplayFormat::MaxEvents)
            return Fail("replay: more than " + std::to_string(ReplayFormat::MaxEvents) + " events");
        events.reserve(rows->size());
        for (std::size_t i = 0; i < rows->size(); ++i) {
            ReplayEvent event;
            if (!Event((*rows)[i], i, event)) return false;
            events.push_back(event);
        }
        return true;
    }

    bool Figures(const Json& document, std::optional<ReplayFigures>& out) {
        const Json* object = Member(document, "figures", "replay", false);
        if (!object) return true;
        if (!object->is_object()) return Fail("replay: \"figures\" is not an object");
        // Figures are optional as a whole, but once given each member is required. They gather in
        // a local, so `out` stays unset unless all of them pass.
        ReplayFigures figures;
        // 2^31, so -most to most - 1 is the range of a 32-bit int, -2147483648 to 2147483647. The
        // shift is done in long long because the result would not fit such an int.
        const long long most = 1LL << 31;
        if (!WholeMember(*object, "score", "figures", -most, most - 1, figures.score) ||
            !WholeMember(*object, "perfect", "figures", 0, most - 1, figures.perfect) ||
            !WholeMember(*object, "cool", "figures", 0, most - 1, figures.cool) ||
            !WholeMember(*object, "miss", "figures", 0, most - 1, figures.miss) ||
            !WholeMember(*object, "maxCombo", "figures", 0, most - 1, figures.maxCombo) ||
            !WholeMember(*object, "stars", "figures", 0, 3, figures.stars) ||
            !WholeMember(*object, "holdTicks", "figures", 0, most - 1, figures.holdTicks))
            return false;
        const Json* mean = Member(*object, "errorMeanMs", "figures");
        const Json* spread = Member(*object, "errorStdDevMs", "figures");
        if (!mean || !spread || !Number(*mean, "figures \"errorMeanMs\"", -1e6, 1e6, figures.errorMeanMs) ||
            !Number(*spread, "figures \"errorStdDevMs\"", 0, 1e6, figures.errorStdDevMs))
            return false;
        const Json* errors = Member(*object, "errorsMs", "figures");
        if (!errors) return false;
        if (!errors->is_array() || errors->size() > ReplayFormat::MaxEvents)
            return Fail("figures: \"errorsMs\" is not an array of at most " +
                        std::to_string(ReplayFormat::MaxEvents));
        for (const Json& error : *errors) {
            double value = 0;
            if (!Number(error, "figures \"errorsMs\" entry", -1e6, 1e6, value)) return false;
            figures.errorsMs.push_back(static_cast<float>(value));
        }
        const Json* completed = Member(*object, "completed", "figures");
        if (!completed) return false;
        if (!completed->is_boolean()) return Fail("figures: \"completed\" is not true or false");
        figures.completed = completed->get<bool>();
        out = std::move(figures);
        return true;
    }

    bool Life(const Json& document, Replay& replay) {
        // WholeMember demands the member, so its presence is tested first; without it the life
        // stays at Scoreboard::StartingLife.
        if (Member(document, "life", "replay", false) &&
            !WholeMember(document, "life", "replay", 1, MaxLife, replay.life))
            return false;
        if (const Json* revives = Member(document, "revives", "replay", false)) {
            if (!revives->is_array() || revives->size() > MaxRevives)
                return Fail("replay: \"revives\" is not an array of at most " + std::to_string(MaxRevives));
            for (const Json& row : *revives) {
                ReplayRevive revive;
                long long life = 0;
                if (!row.is_array() || row.size() != 2) return Fail("replay: a revive is not [timeMs, life]");
                if (!Number(row[0], "a revive's time", -ReplayFormat::MaxTimeMs, ReplayFormat::MaxTimeMs,
                            revive.timeMs) ||
                    !Whole(row[1], "a revive's life", 1, MaxLife, life))
                    return false;
                // ReplayCheck goes through the revives with one forward index and stops at the
                // first that is still ahead, so an earlier one behind it would come late. Equal
                // times are allowed.
                if (!replay.revives.empty() && revive.timeMs < replay.revives.back().timeMs)
                    return Fail("replay: \"revives\" is not in time order");
                revive.life = static_cast<int>(life);
                replay.revives.push_back(revive);
            }
        }
        if (const Json* end = Member(document, "endMs", "replay", false)) {
            double ms = 0;
            if (!Number(*end, "replay \"endMs\"", -ReplayFormat::MaxTimeMs, ReplayFormat::MaxTimeMs, ms))
                return false;
            // Left unset when absent, which makes ReplayCheck advance in frames up to the chart's
            // length.
            replay.endMs = ms;
        }
        return true;
    }

    std::optional<Replay> Document(const Json& document) {
        if (!document.is_object()) return Refuse("not a replay: the document is not an object");
        std::string format;
        // Format and version are checked before the other members, so another kind of document is
        // refused as such and not for some missing member.
        if (!Text(document, "format", "replay", format)) return std::nullopt;
        if (format != ReplayFormat::FormatName)
            return Refuse("not a replay: \"format\" is not \"fourbeat-replay\"");
        const Json* version = Member(document, "version", "replay");
        if (!version) return std::nullopt;
        if (!version->is_number_integer() || version->get<long long>() != Replay::Version)
            return Refuse("replay: version " + BoundedJson::Shortened(*version) + " is not supported (1 is)");
        Replay replay;
        if (const Json* seed = Member(document, "seed", "replay", false)) {
            // nlohmann holds a whole number above 2^64 - 1 as a floating value, so the integer
            // test refuses it; a signed value is refused when negative.
            if (!seed->is_number_integer() || (!seed->is_number_unsigned() && seed->get<long long>() < 0))
                return Refuse("replay: \"seed\" is not a whole number from 0 to 2^64 - 1");
            replay.seed = seed->get<std::uint64_t>();
        }
        // The parts run in this order and stop at the first false, so a document with several
        // faults reports the earliest in this list.
        if (!Chart(document, replay.chart) || !Settings(document, replay.settings) ||
            !Text(document, "player", "replay", replay.player, false) ||
            !Text(document, "date", "replay", replay.date, false) || !Life(document, replay) ||
            !Events(document, replay.events) || !Figures(document, replay.figures))
            return std::nullopt;
        return replay;
    }
};

}  // namespace

std::string ReplayFormat::Json(const Replay& replay) {
    nlohmann::json events = nlohmann::json::array();
    for (const ReplayEvent& event : replay.events) {
        // Four entries only when the outcome is set; Event and Rows both take the short row as one
        // without an outcome.
        nlohmann::json row = {event.timeMs, event.lane, KindName(event.kind)};
        if (event.outcome) row.push_back(OutcomeName(*event.outcome));
        events.push_back(std::move(row));
    }
    nlohmann::json revives = nlohmann::json::array();
    // Each pair becomes a two-entry array such as [1500.0,1]: nlohmann makes an object of a braced
    // list only when every element is itself a pair led by a string.
    for (const ReplayRevive& revive : replay.revives) revives.push_back({revive.timeMs, revive.life});
    nlohmann::json document = {{"format", FormatName},
                               {"version", Replay::Version},
                               {"chart",
                                {{"hash", replay.chart.hash},
                                 {"songId", replay.chart.songId},
                                 {"difficulty", replay.chart.difficulty}}},
                               {"settings",
                                {{"timingOffsetMs", replay.settings.timingOffsetMs},
                                 {"scrollSpeed", replay.settings.scrollSpeed},
                                 {"rate", replay.settings.rate}}},
                               {"seed", replay.seed},
                               {"player", replay.player},
                               {"date", replay.date},
                               {"life", replay.life},
                               {"revives", std::move(revives)},
                               {"events", std::move(events)}};
    // endMs and figures are written only when set, so that reading the text back leaves them unset
    // too.
    if (replay.endMs) document["endMs"] = *replay.endMs;
    if (replay.figures) document["figures"] = FiguresObject(*replay.figures);
    // dump() throws on text that is not valid UTF-8, so the replay's strings have to be.
    return document.dump();
}

std::string ReplayFormat::File(const Replay& replay) {
    return Gzip::Pack(Json(replay));
}

ReplayReading ReplayFormat::Read(std::string_view bytes, std::size_t maxDocumentBytes) {
    ReplayReading reading;
    if (bytes.size() > MaxFileBytes) {
        reading.error = "replay: larger than " + std::to_string(MaxFileBytes) + " bytes";
        return reading;
    }
    // Declared outside the if because `bytes` becomes a view of it and is read until the end.
    std::optional<std::string> unpacked;
    if (Gzip::Looks(bytes)) {
        unpacked = Gzip::Unpack(bytes, maxDocumentBytes, &reading.error);
        if (!unpacked) return reading;
        bytes = *unpacked;
    }
    Reader reader;
    // A refusal by Take costs only a second pass. The events it accepts are not checked again, so
    // its limits on time, lane, names and count have to stay equal to those in Event and Events.
    if (std::optional<ReplayEventRows> rows = ReplayEventRows::Take(bytes)) {
        const nlohmann::json rest = BoundedJson::Parse(rows->rest);
        // Parsing can still fail here, as Skip lets bare values through unchecked.
        reading.replay = rest.is_discarded() ? std::nullopt : reader.Document(rest);
        if (reading.replay) {
            reading.replay->events = std::move(rows->events);
            return reading;
        }
    }
    // Whatever stopped the shortcut is named by the plain reading.
    std::string fault;
    const nlohmann::json document = BoundedJson::Parse(bytes, &fault);
    if (document.is_discarded()) {
        reading.error = "replay: " + fault;
        return reading;
    }
    // The first Reader may hold a fault from the shortcut, and Fail would keep that one over any
    // found now.
    reader = Reader();
    reading.replay = reader.Document(document);
    if (!reading.replay) reading.error = reader.fault;
    return reading;
}

std::string ReplayFormat::FiguresJson(const ReplayFigures& figures) {
    return FiguresObject(figures).dump();
}

}  // namespace play
