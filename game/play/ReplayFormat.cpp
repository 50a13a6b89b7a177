#include "game/play/ReplayFormat.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "common/BoundedJson.h"
#include "common/Gzip.h"

namespace play {

namespace {

using Json = nlohmann::json;

constexpr std::size_t MaxTextBytes = 200;  // an id, a name, a date
constexpr long long MaxLife = 1000;
constexpr std::size_t MaxRevives = 1000;

const char* KindName(InputKind kind) {
    switch (kind) {
        case InputKind::Down:
            return "down";
        case InputKind::Up:
            return "up";
        case InputKind::Flick:
            return "flick";
    }
    return "down";
}

const char* OutcomeName(InputOutcome outcome) {
    switch (outcome) {
        case InputOutcome::None:
            return "none";
        case InputOutcome::Perfect:
            return "perfect";
        case InputOutcome::Cool:
            return "cool";
        case InputOutcome::Held:
            return "held";
        case InputOutcome::Early:
            return "early";
    }
    return "none";
}

std::optional<InputKind> KindNamed(const std::string& name) {
    for (InputKind kind : {InputKind::Down, InputKind::Up, InputKind::Flick})
        if (name == KindName(kind)) return kind;
    return std::nullopt;
}

std::optional<InputOutcome> OutcomeNamed(const std::string& name) {
    for (InputOutcome outcome : {InputOutcome::None, InputOutcome::Perfect, InputOutcome::Cool,
                                 InputOutcome::Held, InputOutcome::Early})
        if (name == OutcomeName(outcome)) return outcome;
    return std::nullopt;
}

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

    bool Fail(std::string what) {
        if (fault.empty()) fault = std::move(what);
        return false;
    }

    std::optional<Replay> Refuse(std::string what) {
        Fail(std::move(what));
        return std::nullopt;
    }

    const Json* Member(const Json& object, const char* name, const char* where, bool required = true) {
        auto it = object.find(name);
        if (it != object.end() && !it->is_null()) return &*it;
        if (required) Fail(std::string(where) + ": \"" + name + "\" is missing");
        return nullptr;
    }

    bool Text(const Json& object, const char* name, const char* where, std::string& out,
              bool required = true) {
        const Json* value = Member(object, name, where, required);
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
        out = value.get<double>();
        if (!std::isfinite(out) || out < low || out > high)
            return Fail(Said(what) + " is out of range (" + BoundedJson::Shortened(value) + ")");
        return true;
    }

    template <class What>
    bool Whole(const Json& value, const What& what, long long low, long long high, long long& out) {
        if (!value.is_number_integer()) return Fail(Said(what) + " is not a whole number");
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
        const bool hex =
            chart.hash.size() == 64 && chart.hash.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (!hex) return Fail("chart: \"hash\" is not a SHA-256 in lower-case hex");
        if (chart.songId.empty()) return Fail("chart: \"songId\" is empty");
        return true;
    }

    bool Settings(const Json& document, ReplaySettings& settings) {
        const Json* object = Member(document, "settings", "replay", false);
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
        ReplayFigures figures;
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
            replay.endMs = ms;
        }
        return true;
    }

    std::optional<Replay> Document(const Json& document) {
        if (!document.is_object()) return Refuse("not a replay: the document is not an object");
        std::string format;
        if (!Text(document, "format", "replay", format)) return std::nullopt;
        if (format != ReplayFormat::FormatName)
            return Refuse("not a replay: \"format\" is not \"fourbeat-replay\"");
        const Json* version = Member(document, "version", "replay");
        if (!version) return std::nullopt;
        if (!version->is_number_integer() || version->get<long long>() != Replay::Version)
            return Refuse("replay: version " + BoundedJson::Shortened(*version) + " is not supported (1 is)");
        Replay replay;
        if (const Json* seed = Member(document, "seed", "replay", false)) {
            if (!seed->is_number_integer() || (!seed->is_number_unsigned() && seed->get<long long>() < 0))
                return Refuse("replay: \"seed\" is not a whole number from 0 to 2^64 - 1");
            replay.seed = seed->get<std::uint64_t>();
        }
        if (!Chart(document, replay.chart) || !Settings(document, replay.settings) ||
            !Text(document, "player", "replay", replay.player, false) ||
            !Text(document, "date", "replay", replay.date, false) || !Life(document, replay) ||
            !Events(document, replay.events) || !Figures(document, replay.figures))
            return std::nullopt;
        return replay;
    }
};

// Reads a document into values as the parser goes, but for the rows of its "events" array,
// which become events at once: a long play's thousands of rows cost no values of their own.
// It gives up (Read() then reads the document the plain way, which names any fault) at the
// first thing that is not what a well-formed replay holds there, or at any fault at all.
class EventsAtOnce {
public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    explicit EventsAtOnce(Json& document) : values(document, false) {}

    std::vector<ReplayEvent> events;

    bool null() { return InRow() ? GiveUp() : values.null(); }
    bool boolean(bool value) { return InRow() ? GiveUp() : values.boolean(value); }
    bool number_integer(number_integer_t value) {
        return InRow() ? Cell(static_cast<double>(value), true) : values.number_integer(value);
    }
    bool number_unsigned(number_unsigned_t value) {
        return InRow() ? Cell(static_cast<double>(value), true) : values.number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) {
        return InRow() ? Cell(value, false) : values.number_float(value, text);
    }
    bool string(string_t& value) { return InRow() ? Text(value) : values.string(value); }
    bool binary(binary_t& value) { return InRow() ? GiveUp() : values.binary(value); }
    bool key(string_t& name) {
        if (depth == 1) eventsNext = name == "events";
        return values.key(name);
    }
    bool start_object(std::size_t size) {
        if (InEvents() || ++depth > BoundedJson::MaxDepth) return GiveUp();
        return values.start_object(size);
    }
    bool end_object() {
        --depth;
        return values.end_object();
    }
    bool start_array(std::size_t size) {
        if (InRow() || ++depth > BoundedJson::MaxDepth) return GiveUp();
        if (depth == 3 && inEvents) {
            cells = 0;
            return true;
        }
        if (depth == 2 && eventsNext) {
            if (eventsRead) return GiveUp();  // a second "events": the plain way keeps the last
            inEvents = eventsRead = true;
        }
        return values.start_array(size);
    }
    bool end_array() {
        --depth;
        if (depth == 2 && inEvents) {
            if ((cells != 3 && cells != 4) || events.size() >= ReplayFormat::MaxEvents) return GiveUp();
            events.push_back(row);
            return true;
        }
        if (depth == 1 && inEvents) inEvents = false;
        return values.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return GiveUp();
    }

private:
    bool InEvents() const { return inEvents && depth == 2; }
    bool InRow() const { return inEvents && depth == 3; }
    bool GiveUp() { return false; }

    bool Cell(double value, bool whole) {
        if (cells == 0 && std::isfinite(value) && std::abs(value) <= ReplayFormat::MaxTimeMs) {
            row.timeMs = value;
        } else if (cells == 1 && whole && value >= 1 && value <= LaneCount) {
            row.lane = static_cast<int>(value);
        } else {
            return GiveUp();
        }
        ++cells;
        return true;
    }
    bool Text(const string_t& text) {
        if (cells == 2) {
            const std::optional<InputKind> kind = KindNamed(text);
            if (!kind) return GiveUp();
            row.kind = *kind;
            row.outcome.reset();
        } else if (cells == 3) {
            row.outcome = OutcomeNamed(text);
            if (!row.outcome) return GiveUp();
        } else {
            return GiveUp();
        }
        ++cells;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> values;
    int depth = 0;  // containers open
    bool eventsNext = false, inEvents = false, eventsRead = false;
    ReplayEvent row;
    int cells = 0;
};

}  // namespace

std::string ReplayFormat::Json(const Replay& replay) {
    nlohmann::json events = nlohmann::json::array();
    for (const ReplayEvent& event : replay.events) {
        nlohmann::json row = {event.timeMs, event.lane, KindName(event.kind)};
        if (event.outcome) row.push_back(OutcomeName(*event.outcome));
        events.push_back(std::move(row));
    }
    nlohmann::json revives = nlohmann::json::array();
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
    if (replay.endMs) document["endMs"] = *replay.endMs;
    if (replay.figures) document["figures"] = FiguresObject(*replay.figures);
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
    std::optional<std::string> unpacked;
    if (Gzip::Looks(bytes)) {
        unpacked = Gzip::Unpack(bytes, maxDocumentBytes, &reading.error);
        if (!unpacked) return reading;
        bytes = *unpacked;
    }
    Reader reader;
    nlohmann::json quick;
    EventsAtOnce rows(quick);
    if (nlohmann::json::sax_parse(bytes, &rows)) {
        reading.replay = reader.Document(quick);
        if (reading.replay) {
            reading.replay->events = std::move(rows.events);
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
    reader = Reader();
    reading.replay = reader.Document(document);
    if (!reading.replay) reading.error = reader.fault;
    return reading;
}

std::string ReplayFormat::FiguresJson(const ReplayFigures& figures) {
    return FiguresObject(figures).dump();
}

}  // namespace play
