/*
 * Turns the text of a four-key mania beatmap into a chart, or into an error that names a line
 * where there is one. The lines are first sorted by section, then the mode and key count are
 * checked, and only then are timing, song details and hit objects read. That order matters: slider
 * lengths need the sorted timing points and the slider multiplier, and the song's tempo comes from
 * the first red line. The first fault ends the reading; each step passes false up to Read, which
 * builds the error from the stored line and reason.
 */
#include "game/play/readers/OsuReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "game/play/SourceHash.h"
#include "game/play/readers/ReadNumber.h"
#include "game/play/readers/ReaderLimits.h"

namespace play {
namespace {

constexpr std::string_view Header = "osu file format v";
constexpr std::string_view Bom = "\xEF\xBB\xBF";
// Beatmaps before version 5 were timed 24 ms early; the game still plays them that much later.
constexpr int OldFormatVersion = 5;
constexpr double OldFormatOffsetMs = 24;

// Hit object type bits.
constexpr int CircleBit = 1;
constexpr int SliderBit = 2;
constexpr int SpinnerBit = 8;
constexpr int HoldBit = 128;

// A trimmed line, viewing into the file's text, with its number from 1 for error messages.
struct Line {
    std::string_view text;
    int number = 0;
};

struct TimingPoint {
    double timeMs = 0;
    double beatLength = 0;  // ms per beat on a red line; a green line's speed as -100 / SV
    bool red = true;        // uninherited: sets the tempo (and the speed back to 1)
};

// A key's value with the line it stands on, so a fault found later can still name its place.
struct Value {
    std::string_view text;
    int line = 0;
};

// Splits on `separator`; the pieces view into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Empty pieces are kept so that fields hold their positions: "1,,2" gives three pieces, and an
    // empty text gives one.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// Holds the state of one reading. It keeps a reference to the file name and views into the text,
// so both must outlive it. Read is for one call per object, since the lists are only ever added
// to.
class OsuParser {
public:
    OsuParser(std::string_view text, const std::string& file) : text(text), file(file) {}

    ChartOrError Read() {
        // Tested before any parsing or hashing, so an oversized text costs no further work.
        if (text.size() > limits::MaxChartFileBytes) return ChartError(file, 0, "larger than 32 MiB");
        if (!SplitSections()) return Failure();
        if (!CheckMode()) return Failure();
        if (!ReadTimingPoints()) return Failure();
        ReadChart read;
        // Covers the text as given, byte order mark and comments included, so editing only a
        // comment changes the hash too.
        read.chart.hash = Sha256Hex(text);
        if (!ReadInfo(read.chart.info) || !ReadHitObjects(read)) return Failure();
        FinishChart(read.chart);
        ChartOrError result;
        result.chart = std::move(read);
        return result;
    }

private:
    // Returns false so that a check can record its fault and leave in one statement.
    bool Fail(int line, std::string reason) {
        errorLine = line;
        error = std::move(reason);
        return false;
    }
    ChartOrError Failure() const { return ChartError(file, errorLine, error); }

    bool SplitSections() {
        std::string_view rest = text;
        // The mark would otherwise sit in front of the header and make the prefix test fail.
        if (rest.substr(0, Bom.size()) == Bom) rest.remove_prefix(Bom.size());
        std::string_view section;
        bool sawHeader = false;
        int number = 0;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view raw = rest.substr(0, end);
            // The last line may lack its break: `end` is then npos, `raw` is all that remains and
            // the loop ends.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            ++number;
            const std::string_view line = TrimBlanks(raw);
            // Such lines are already counted, so the numbers in errors match the file.
            if (line.empty() || line.substr(0, 2) == "//") continue;
            if (!sawHeader) {
                if (line.substr(0, Header.size()) != Header)
                    return Fail(number, "not an .osu file: it does not start with \"osu file format vN\"");
                const auto parsed = ReadWholeNumber(line.substr(Header.size()));
                if (!parsed) return Fail(number, "the format version is not a number");
                version = *parsed;
                sawHeader = true;
                continue;
            }
            if (line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                continue;
            }
            if (section == "General" || section == "Metadata" || section == "Difficulty") {
                const std::size_t colon = line.find(':');
                if (colon == std::string_view::npos) continue;
                // A repeated key replaces the earlier one, so the last in the file counts. Only
                // the first colon splits, which keeps a title like "A: B" whole.
                values[std::string(section) + "." + std::string(TrimBlanks(line.substr(0, colon)))] = {
                    TrimBlanks(line.substr(colon + 1)), number};
            } else if (section == "Events") {
                events.push_back({line, number});
            } else if (section == "TimingPoints") {
                timingLines.push_back({line, number});
            } else if (section == "HitObjects") {
                objectLines.push_back({line, number});
            }
        }
        if (!sawHeader) return Fail(0, "empty: no \"osu file format vN\" line");
        // The line reported is the first one past the limit.
        if (timingLines.size() > limits::MaxTimingEvents)
            return Fail(timingLines[limits::MaxTimingEvents].number, "more than 100,000 timing points");
        return true;
    }

    const Value* Find(const std::string& key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    // The number under `key`, or `fallback` when the file does not say; false when it does not parse.
    bool Number(const std::string& key, double fallback, double& out) {
        const Value* value = Find(key);
        if (!value) {
            out = fallback;
            return true;
        }
        const auto parsed = ReadNumber(value->text);
        // The section is cut from the message: "General.Mode" is reported as "Mode".
        if (!parsed) return Fail(value->line, key.substr(key.find('.') + 1) + " is not a number");
        out = *parsed;
        return true;
    }

    bool CheckMode() {
        double mode = 0;
        if (!Number("General.Mode", 0, mode)) return false;
        const Value* modeLine = Find("General.Mode");
        // Named as written: a mode out of any integer's range cannot be converted to one.
        if (mode != 3)
            return Fail(modeLine ? modeLine->line : 0,
                        "not a mania chart (Mode: " + std::string(modeLine ? modeLine->text : "0") +
                            "): fourbeat plays mode 3");
        const Value* size = Find("Difficulty.CircleSize");
        if (!size) return Fail(0, "no CircleSize: the key count is not given");
        double keys = 0;
        if (!Number("Difficulty.CircleSize", 0, keys)) return false;
        // Rounding decides: 4.2 passes as 4, while 4.5 is refused as 5 keys.
        if (std::lround(keys) != 4)
            return Fail(size->line, std::to_string(std::lround(keys)) + " keys: fourbeat plays 4");
        if (!Number("Difficulty.SliderMultiplier", 1.4, sliderMultiplier)) return false;
        // The multiplier is a divisor in SliderEnd. Find cannot return null for this error: the
        // fallback of 1.4 is above 0, so a failing value came from the file.
        if (sliderMultiplier <= 0)
            return Fail(Find("Difficulty.SliderMultiplier")->line, "SliderMultiplier is not above 0");
        return true;
    }

    // Added alike to timing points, note starts and ends and a set preview time, so they stay
    // aligned; in a version 4 file 1000 becomes 1024. The lead-in is a length, not a position, and
    // is left as it is.
    double Offset() const { return version < OldFormatVersion ? OldFormatOffsetMs : 0; }

    bool CheckTime(double timeMs, int line) {
        if (std::fabs(timeMs) > limits::MaxTimeMs) return Fail(line, "a time beyond 2 hours");
        return true;
    }

    bool ReadTimingPoints() {
        for (const Line& line : timingLines) {
            const auto fields = Split(line.text, ',');
            if (fields.size() < 2) return Fail(line.number, "a timing point needs a time and a beat length");
            const auto time = ReadNumber(fields[0]);
            const auto beatLength = ReadNumber(fields[1]);
            if (!time || !beatLength)
                return Fail(line.number, "a timing point's time or beat length is not a number");
            bool red = true;
            if (fields.size() > 6) {
                const auto uninherited = ReadWholeNumber(fields[6]);
                if (!uninherited)
                    return Fail(line.number, "a timing point's uninherited flag is not a number");
                red = *uninherited == 1;
            } else {
                // Without the flag, only a positive beat length can be a tempo.
                red = *beatLength > 0;
            }
            const double timeMs = *time + Offset();
            if (!CheckTime(timeMs, line.number)) return false;
            if (red) {
                // 500 ms per beat gives 120. A beat length of 0 or below gives 0, which the range
                // test refuses.
                const double bpm = *beatLength > 0 ? 60000 / *beatLength : 0;
                // The negated form also refuses NaN, which would slip past a test for "too low or
                // too high".
                if (!(bpm >= limits::MinBpm && bpm <= limits::MaxBpm))
                    return Fail(line.number, "a tempo outside 1 to 10,000 beats per minute");
            }
            timing.push_back({timeMs, *beatLength, red});
        }
        // At one time a red line goes first, so a green line there sets the speed after its reset.
        std::stable_sort(timing.begin(), timing.end(), [](const TimingPoint& a, const TimingPoint& b) {
            // Lines alike in time and colour keep their file order. Lookups take the last point
            // that is not after the wanted time, so the later of two such lines wins.
            return a.timeMs < b.timeMs || (a.timeMs == b.timeMs && a.red && !b.red);
        });
        // Picked out after the sort, so `reds` is in time order as well, which the binary search
        // in BeatLengthAt relies on.
        for (const TimingPoint& point : timing)
            if (point.red) reds.push_back(point);
        if (reds.empty()) return Fail(0, "no tempo: [TimingPoints] has no uninherited line");
        return true;
    }

    // The beat length in force at `timeMs`; the first red line's before it.
    double BeatLengthAt(double timeMs) const {
        // Finds the first red line strictly later, so one exactly at `timeMs` already counts: with
        // lines at 0 and 1000, a time of 1000 takes the second. `reds` is not empty here, because
        // ReadTimingPoints fails without a red line.
        const auto after = std::upper_bound(reds.begin(), reds.end(), timeMs,
                                            [](double t, const TimingPoint& p) { return t < p.timeMs; });
        return after == reds.begin() ? reds.front().beatLength : std::prev(after)->beatLength;
    }

    // The slider velocity of the green line in force at `timeMs`; 1 after a red line.
    double SpeedAt(double timeMs) const {
        const auto after = std::upper_bound(timing.begin(), timing.end(), timeMs,
                                            [](double t, const TimingPoint& p) { return t < p.timeMs; });
        if (after == timing.begin()) return 1;
        const TimingPoint& point = *std::prev(after);
        // A green line whose beat length is 0 or above carries no speed; treating it as 1 also
        // keeps zero out of the division below.
        if (point.red || point.beatLength >= 0) return 1;
        // -50 gives 2 and -200 gives 0.5. The lower bound keeps SliderEnd's divisor above zero.
        return std::clamp(100 / -point.beatLength, 0.1, 10.0);
    }

    bool ReadInfo(ChartInfo& info) {
        const auto text = [this](const std::string& key) {
            const Value* value = Find(key);
            return value ? std::string(value->text) : std::string();
        };
        info.title = text("Metadata.Title");
        if (info.title.empty()) info.title = text("Metadata.TitleUnicode");
        info.artist = text("Metadata.Artist");
        if (info.artist.empty()) info.artist = text("Metadata.ArtistUnicode");
        info.difficulty = text("Metadata.Version");
        info.audioFile = text("General.AudioFilename");
        // The earliest tempo by time, not the most common one. It is a red line's beat length,
        // already checked to be above 0.
        info.bpm = 60000 / reds.front().beatLength;
        if (!Number("General.PreviewTime", -1, info.previewMs) ||
            !Number("General.AudioLeadIn", 0, info.leadInMs))
            return false;
        // A negative time means no preview is set. Shifting the fallback would turn -1 into 23,
        // which looks like a real position.
        if (info.previewMs >= 0) info.previewMs += Offset();
        for (const Line& line : events) {
            const auto fields = Split(line.text, ',');
            if (fields.size() < 3 || (TrimBlanks(fields[0]) != "0" && TrimBlanks(fields[0]) != "Background"))
                continue;
            std::string_view name = TrimBlanks(fields[2]);
            // The size test comes first because a lone quote mark is both front and back, and
            // size() - 2 would wrap around.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            info.background = std::string(name);
            // The first background line wins; later ones are not looked at.
            break;
        }
        return true;
    }

    bool ReadHitObjects(ReadChart& read) {
        for (const Line& line : objectLines) {
            const auto fields = Split(line.text, ',');
            if (fields.size() < 4) return Fail(line.number, "a hit object needs x, y, time and type");
            const auto x = ReadNumber(fields[0]);
            const auto time = ReadNumber(fields[2]);
            const auto type = ReadWholeNumber(fields[3]);
            if (!x || !time || !type)
                return Fail(line.number, "a hit object's x, time or type is not a number");
            ChartNote note;
            note.timeMs = *time + Offset();
            // The 512-wide field is cut into four columns of 128: x = 64 gives lane 1, 192 gives
            // lane 2 and 448 gives lane 4. The inner clamp keeps the cast to int within range; the
            // outer one sends positions off the field to the edge lanes.
            note.lane =
                std::clamp(static_cast<int>(std::floor(std::clamp(*x, -1e6, 1e6) * 4 / 512)), 0, 3) + 1;
            note.endMs = note.timeMs;
            // The bits are tested in a fixed order, so an object with several of them set is taken
            // as the first that matches. Other bits in the field are ignored.
            if (*type & CircleBit) {
                note.kind = NoteKind::Tap;
            } else if (*type & SliderBit) {
                if (!SliderEnd(fields, line.number, note)) return false;
            } else if (*type & SpinnerBit) {
                // Spinners and unknown types are counted rather than refused, so the rest of the
                // chart still loads. They skip the time check and do not count towards the note
                // limit.
                ++read.skipped["spinners"];
                continue;
            } else if (*type & HoldBit) {
                if (!HoldEnd(fields, line.number, note)) return false;
            } else {
                ++read.skipped["other"];
                continue;
            }
            if (!CheckTime(note.timeMs, line.number) || !CheckTime(note.endMs, line.number)) return false;
            // Only an end after the start makes a hold. An end at or before the start is pulled to
            // it, so no note runs backwards.
            if (note.endMs > note.timeMs)
                note.kind = NoteKind::Hold;
            else
                note.endMs = note.timeMs;
            // Tested before adding, so a chart with exactly the limit still passes.
            if (read.chart.notes.size() == limits::MaxNotes)
                return Fail(line.number, "more than 100,000 notes");
            read.chart.notes.push_back(note);
        }
        return true;
    }

    bool HoldEnd(const std::vector<std::string_view>& fields, int line, ChartNote& note) {
        if (fields.size() < 6) return Fail(line, "a hold has no end time");
        // The end time shares its field with sample settings after a colon: "2000:0:0:0:0:" gives
        // 2000. Without a colon, find returns npos and the whole field is read.
        const auto end = ReadNumber(fields[5].substr(0, fields[5].find(':')));
        if (!end) return Fail(line, "a hold's end time is not a number");
        note.endMs = *end + Offset();
        return true;
    }

    bool SliderEnd(const std::vector<std::string_view>& fields, int line, ChartNote& note) {
        if (fields.size() < 8) return Fail(line, "a slider needs its slides and length");
        const auto slides = ReadWholeNumber(fields[6]);
        const auto length = ReadNumber(fields[7]);
        if (!slides || !length) return Fail(line, "a slider's slides or length is not a number");
        if (*slides < 0 || *length < 0) return Fail(line, "a slider's slides or length is below 0");
        // Length per slide over distance per beat, times the beat: 2 slides of 140 at 500 ms,
        // multiplier 1.4 and speed 1 give 2 x 140 x 500 / 140 = 1000 ms. The note's time already
        // includes Offset, as the timing points do, so the lookups compare like with like. Zero
        // slides or length give 0, and the note does not become a hold.
        const double durationMs =
            *slides * *length * BeatLengthAt(note.timeMs) / (100 * sliderMultiplier * SpeedAt(note.timeMs));
        note.endMs = note.timeMs + durationMs;
        return true;
    }

    std::string_view text;
    const std::string& file;
    int version = 0;
    std::map<std::string, Value> values;  // "Section.Key"
    std::vector<Line> events, timingLines, objectLines;
    std::vector<TimingPoint> timing;  // by time
    std::vector<TimingPoint> reds;    // the red lines of `timing`
    double sliderMultiplier = 1.4;
    int errorLine = 0;
    std::string error;
};

}  // namespace

// The parser and its views into `text` last only for this call; ReadInfo copies the song's details
// into strings of their own.
ChartOrError ReadOsuChart(std::string_view text, const std::string& file) {
    return OsuParser(text, file).Read();
}

}  // namespace play
