/*
 * Walks a replay document once as text, turning the rows of its top-level events array into
 * ReplayEvent values and copying everything else into `rest`. Take drives a Scan over the top
 * object, Rows reads the array, and Skip passes over the other members. They share one cursor that
 * moves only forward; a failed Text, Number or Skip does not put it back, so such a failure ends
 * the walk.
 */
#include "game/play/ReplayEventRows.h"

#include <cmath>

#include "common/BoundedJson.h"
#include "common/FromChars.h"
#include "game/play/ReplayFormat.h"
#include "game/play/ReplayNames.h"

namespace play {

namespace {

// A cursor over JSON text; every step is false at what it does not expect.
class Scan {
public:
    explicit Scan(std::string_view text) : text(text) {}

    std::size_t at = 0;

    bool End() const { return at >= text.size(); }
    // The '\0' at the end matches no character the callers look for, so they need no bounds check
    // of their own.
    char Peek() const { return End() ? '\0' : text[at]; }
    void Blanks() {
        while (!End() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }
    bool Take(char c) {
        Blanks();
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // A text without escapes; its contents.
    std::optional<std::string_view> Text() {
        if (!Take('"')) return std::nullopt;
        const std::size_t start = at;
        while (!End() && text[at] != '"') {
            // The result is a view of the raw text, so an escape, which would need decoding,
            // cannot be given.
            if (text[at] == '\\' || static_cast<unsigned char>(text[at]) < 0x20) return std::nullopt;
            ++at;
        }
        if (End()) return std::nullopt;
        // The length is taken before the cursor steps past the closing quote: for "up" at 0, start
        // is 1, at is 3, the length is 2, and the cursor ends on 4.
        return text.substr(start, at++ - start);
    }
    // A number as JSON writes it; a whole one is read as an integer made a double is.
    std::optional<double> Number() {
        Blanks();
        const std::size_t start = at;
        if (Peek() == '-') ++at;
        // A leading zero stands alone: 012 reads as 0 and leaves the cursor on the 1, where the
        // caller's next step fails.
        if (Peek() == '0') {
            ++at;
        } else if (!Digits()) {
            return std::nullopt;
        }
        const bool whole = Peek() != '.' && Peek() != 'e' && Peek() != 'E';
        if (Peek() == '.' && (++at, !Digits())) return std::nullopt;
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            if (Peek() == '+' || Peek() == '-') ++at;
            if (!Digits()) return std::nullopt;
        }
        double value = 0;
        const auto [end, error] = FloatFromChars(text.data() + start, text.data() + at, value);
        if (error != std::errc() || end != text.data() + at) return std::nullopt;
        return whole && value == 0 ? 0.0 : value;  // "-0" is the integer 0
    }
    // Passes over any value, containers at most `depth` deep.
    bool Skip(int depth) {
        Blanks();
        const char c = Peek();
        if (c == '"') return Text().has_value();
        if (c != '{' && c != '[') {
            while (!End() && std::string_view(",}] \n\r\t").find(text[at]) == std::string_view::npos) ++at;
            // A bare word or number is passed unchecked; it stays in `rest`, where the JSON parser
            // judges it.
            return true;
        }
        if (depth <= 0) return false;
        ++at;
        const char close = c == '{' ? '}' : ']';
        if (Take(close)) return true;
        do {
            if (c == '{' && (!Text() || !Take(':'))) return false;
            if (!Skip(depth - 1)) return false;
        } while (Take(','));
        return Take(close);
    }

private:
    bool Digits() {
        const std::size_t start = at;
        while (!End() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    }

    std::string_view text;
};

// The rows of an events array, the cursor on its "[".
bool Rows(Scan& scan, std::vector<ReplayEvent>& events) {
    if (!scan.Take('[')) return false;
    if (scan.Take(']')) return true;
    do {
        ReplayEvent event;
        if (!scan.Take('[')) return false;
        const std::optional<double> time = scan.Number();
        if (!time || !std::isfinite(*time) || std::abs(*time) > ReplayFormat::MaxTimeMs || !scan.Take(','))
            return false;
        scan.Blanks();
        const char lane = scan.Peek();
        // One character is read, so 12 gives lane 1 and then fails at the missing comma.
        if (lane < '1' || lane > '0' + LaneCount) return false;
        ++scan.at;
        const std::optional<std::string_view> kind = scan.Take(',') ? scan.Text() : std::nullopt;
        const std::optional<InputKind> named = kind ? KindNamed(*kind) : std::nullopt;
        if (!named) return false;
        if (scan.Take(',')) {
            const std::optional<std::string_view> outcome = scan.Text();
            event.outcome = outcome ? OutcomeNamed(*outcome) : std::nullopt;
            if (!event.outcome) return false;
        }
        // The count is tested before the push, so at most MaxEvents rows are kept.
        if (!scan.Take(']') || events.size() >= ReplayFormat::MaxEvents) return false;
        event.timeMs = *time;
        event.lane = lane - '0';
        event.kind = *named;
        events.push_back(event);
    } while (scan.Take(','));
    return scan.Take(']');
}

}  // namespace

std::optional<ReplayEventRows> ReplayEventRows::Take(std::string_view document) {
    Scan scan(document);
    if (!scan.Take('{')) return std::nullopt;
    ReplayEventRows rows;
    std::size_t begin = 0, end = 0;
    bool found = false;
    if (!scan.Take('}')) {
        do {
            const std::optional<std::string_view> name = scan.Text();
            if (!name || !scan.Take(':')) return std::nullopt;
            if (*name != "events") {
                // The top object is already one level, hence one less than MaxDepth.
                if (!scan.Skip(BoundedJson::MaxDepth - 1)) return std::nullopt;
                // In a do-while, continue goes on to the Take(',') test, not straight to the next
                // member.
                continue;
            }
            if (found) return std::nullopt;  // twice: the plain reading keeps the last
            found = true;
            scan.Blanks();
            begin = scan.at;
            if (scan.Peek() != '[' || !Rows(scan, rows.events)) return std::nullopt;
            end = scan.at;
        } while (scan.Take(','));
        if (!scan.Take('}')) return std::nullopt;
    }
    scan.Blanks();
    if (!found || !scan.End()) return std::nullopt;
    rows.rest.reserve(document.size() - (end - begin) + 2);
    // With {"seed":1,"events":[[5,2,"up"]]} the range from begin to end is the outer array, and
    // `rest` becomes {"seed":1,"events":[]}.
    rows.rest.append(document.substr(0, begin)).append("[]").append(document.substr(end));
    return rows;
}

}  // namespace play
