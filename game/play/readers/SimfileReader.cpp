/*
 * Turns a simfile's text into one result per chart, in file order. ReadSimfile checks the size and
 * hands the text to a SimfileParser, which splits it into tags, reads the song's own tags, gathers
 * the tags of each chart and then reads the charts one by one. The song must come first, because
 * the charts use its timing, version and info. For each chart a ChartNotes walks the measures,
 * asks a SimfileClock for the time of each row that holds something, and removes unwanted notes in
 * one pass at the end. Faults travel up as a Refusal and become a ChartError where the file's name
 * is known.
 */
#include "game/play/readers/SimfileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "game/play/readers/MsdText.h"
#include "game/play/readers/ReadNumber.h"
#include "game/play/readers/ReaderLimits.h"
#include "game/play/readers/SimfileTiming.h"
#include "game/play/SourceHash.h"

namespace play {
namespace {

constexpr int Lanes = 4;
constexpr int RowsPerMeasure = 4 * RowsPerBeat;
// Charts carry timing of their own from this .ssc version on.
constexpr double SplitTimingVersion = 0.7;
// Beats past this cannot be meant (2 hours at the fastest tempo is 1.2 million).
constexpr double MaxBeat = 1e8;

// A fault and its line, without the file's name, which SimfileParser adds through ChartError.
// Functions return it as an optional, where empty means success.
struct Refusal {
    int line = 0;
    std::string reason;
};

bool IsTimingTag(const std::string& name) {
    return name == "OFFSET" || name == "BPMS" || name == "STOPS" || name == "FREEZES" || name == "DELAYS" ||
           name == "WARPS";
}

std::string Text(const MsdTag& tag) {
    return tag.values.empty() ? std::string() : std::string(TrimBlanks(tag.values.front().text));
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "beat=value,beat=value": each beat as a row, each value checked by `check` (empty: fine).
template <typename Check>
std::optional<Refusal> ReadSegments(const MsdTag& tag, std::vector<SimfileTiming::Segment>& out,
                                    Check check) {
    // A repeated tag replaces the earlier list instead of adding to it. #STOPS and #FREEZES fill
    // the same list, so the later of the two wins.
    out.clear();
    const MsdValue whole = tag.values.empty() ? MsdValue{{}, tag.line} : tag.values.front();
    std::string_view rest = whole.text;
    int line = whole.line;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        // In "0=120,\n16=140" the newline belongs to the second entry, so counting newlines up to
        // the entry's end puts it one line below the first.
        const int entryLine = line + static_cast<int>(std::count(entry.begin(), entry.end(), '\n'));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        line = entryLine;
        // A trailing comma or a blank line between commas is no fault.
        if (TrimBlanks(entry).empty()) continue;
        const std::size_t equals = entry.find('=');
        const auto beat = ReadNumber(entry.substr(0, equals));
        // Without the npos test, equals + 1 would wrap to 0 and an entry of just "120" would pass
        // as beat 120 with value 120.
        const auto value =
            equals == std::string_view::npos ? std::nullopt : ReadNumber(entry.substr(equals + 1));
        if (!beat || !value)
            return Refusal{entryLine, "#" + tag.name + ": \"beat=value\" is not two numbers"};
        if (*beat < 0 || *beat > MaxBeat)
            return Refusal{entryLine, "#" + tag.name + ": a beat outside 0 to 10^8"};
        if (const std::string fault = check(*value); !fault.empty())
            return Refusal{entryLine, "#" + tag.name + ": " + fault};
        if (out.size() == limits::MaxTimingEvents)
            return Refusal{entryLine, "#" + tag.name + ": over 100,000 entries"};
        // Files write beats as rounded decimals: 1.333 * 48 is 63.984, which must become row 64 to
        // match the notes on that row. The largest beat gives 4.8 billion rows, hence the 64-bit
        // row.
        out.push_back({std::llround(*beat * RowsPerBeat), *value});
    }
    // The clock needs rows in order. Being stable, the sort leaves entries on one row in file
    // order, so the last of two tempos there is the one that stays in force.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    return std::nullopt;
}

// The lower bound also keeps zero out of SimfileClock::AdvanceTo, which divides by the tempo.
std::string CheckBpm(double bpm) {
    return bpm >= limits::MinBpm && bpm <= limits::MaxBpm ? ""
                                                          : "a tempo outside 1 to 10,000 beats per minute";
}
std::string CheckPause(double seconds) {
    return seconds >= 0 && seconds <= limits::MaxStopSeconds ? "" : "a stop or delay outside 0 to 60 seconds";
}

// Reads one timing tag into `timing`; other tags are left alone.
std::optional<Refusal> ReadTimingTag(const MsdTag& tag, SimfileTiming& timing) {
    if (tag.name == "OFFSET") {
        const auto offset = ReadNumber(Text(tag));
        if (!offset || std::fabs(*offset) * 1000 > limits::MaxTimeMs)
            return Refusal{tag.line, "#OFFSET is not a number of seconds within 2 hours"};
        timing.offsetSeconds = *offset;
        return std::nullopt;
    }
    if (tag.name == "BPMS") return ReadSegments(tag, timing.bpms, CheckBpm);
    if (tag.name == "STOPS" || tag.name == "FREEZES") return ReadSegments(tag, timing.stops, CheckPause);
    if (tag.name == "DELAYS") return ReadSegments(tag, timing.delays, CheckPause);
    if (tag.name == "WARPS") {
        auto refusal = ReadSegments(tag, timing.warps, [](double beats) {
            return beats >= 0 && beats <= MaxBeat ? "" : "a warp outside 0 to 10^8 beats";
        });
        // ReadSegments leaves the length in beats, but the clock wants rows: 0.5 beats becomes 24.
        // After a refusal this still runs on the entries read so far, which the callers then
        // discard.
        for (auto& warp : timing.warps) warp.value = std::round(warp.value * RowsPerBeat);
        return refusal;
    }
    return std::nullopt;
}

// One chart's tags, as the .sm's #NOTES values or the .ssc's #NOTEDATA block give them.
struct ChartTags {
    std::string stepsType, description, difficulty;
    // The meter and notes keep their line for error messages; a line of 0 is taken to mean that
    // the chart never gave them.
    MsdValue meter;
    MsdValue notes;
    int line = 0;
    std::vector<const MsdTag*> timing;  // the chart's own timing tags (.ssc)
};

// What one lane holds while reading: the hold head still waiting for its tail.
struct OpenHead {
    // An index into the chart's notes, not a pointer, since the vector may reallocate while the
    // head waits for its tail.
    std::size_t note = 0;
    bool open = false;
};

// Reads the note data of one chart into `read`. The clock only moves forward and the lists grow
// with each note, so an object serves for a single Read call.
class ChartNotes {
public:
    ChartNotes(const SimfileTiming& timing, ReadChart& read) : clock(timing), read(read) {}

    std::optional<Refusal> Read(const MsdValue& data) {
        std::string_view rest = data.text;
        int line = data.line;
        std::int64_t measure = 0;
        std::vector<std::pair<std::string_view, int>> rows;
        while (true) {
            // A comma ends a measure. One with no rows still counts, so later measures keep their
            // place.
            const std::size_t comma = rest.find(',');
            std::string_view text = rest.substr(0, comma);
            rows.clear();
            while (!text.empty()) {
                const std::size_t end = text.find('\n');
                const std::string_view row = TrimBlanks(text.substr(0, end));
                if (!row.empty()) {
                    if (rows.size() == limits::MaxRowsPerMeasure)
                        return Refusal{line, "a measure over 192 rows"};
                    rows.emplace_back(row, line);
                }
                if (end == std::string_view::npos) break;
                text.remove_prefix(end + 1);
                ++line;
            }
            // The step between rows below is a whole-number division, so 5 rows would be cut from
            // 38.4 to 38 and drift. The size test comes first to avoid a remainder by zero for an
            // empty measure.
            if (!rows.empty() && limits::MaxRowsPerMeasure % rows.size() != 0)
                return Refusal{rows.front().second, "a measure of " + std::to_string(rows.size()) +
                                                        " rows: the rows of a measure must divide 192"};
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // With 16 rows the step is 192 / 16 = 12, so the fourth row (i = 3) of the third
                // measure (measure = 2) is 2 * 192 + 36 = 420. Rows only ever increase, as the
                // clock requires.
                const std::int64_t row =
                    measure * RowsPerMeasure + static_cast<std::int64_t>(i * (RowsPerMeasure / rows.size()));
                if (auto refusal = ReadRow(rows[i].first, rows[i].second, row)) return refusal;
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
            ++measure;
        }
        // Heads still open when the data ends have no tail to come.
        for (OpenHead& head : heads)
            if (head.open) Drop(head);
        return Finish();
    }

private:
    std::optional<Refusal> ReadRow(std::string_view text, int line, std::int64_t row) {
        std::array<char, Lanes> kinds{};
        int lane = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '[') {  // a keysound of the note before it
                // Jumps to the ']' so that nothing inside counts as a lane: "1[3]000" is four
                // lanes, not five.
                const std::size_t close = text.find(']', at);
                if (close == std::string_view::npos) return Refusal{line, "a '[' without its ']'"};
                at = close;
                continue;
            }
            if (lane == Lanes) return Refusal{line, "a row of more than 4 lanes: dance-single has 4"};
            kinds[lane++] = text[at];
        }
        if (lane < Lanes)
            return Refusal{line, "a row of " + std::to_string(lane) + " lanes: dance-single has 4"};
        // An empty row needs no time. Leaving the clock behind is fine, as its next call applies
        // the events in between. Trailing empty measures are thus also not held to the 2-hour
        // limit.
        if (std::all_of(kinds.begin(), kinds.end(), [](char c) { return c == '0'; })) return std::nullopt;
        const double timeMs = clock.NoteSeconds(row) * 1000;
        // Times may be negative, since a positive #OFFSET puts beat 0 before the start of the
        // audio; both directions are bounded.
        if (std::fabs(timeMs) > limits::MaxTimeMs) return Refusal{line, "a note beyond 2 hours"};
        for (int i = 0; i < Lanes; ++i)
            if (auto refusal = ReadNote(kinds[i], i, timeMs, line)) return refusal;
        return std::nullopt;
    }

    std::optional<Refusal> ReadNote(char kind, int lane, double timeMs, int line) {
        OpenHead& head = heads[lane];
        switch (kind) {
            case '0':
                return std::nullopt;
            case '1':
            case 'L':
            case '2':
            case '4': {
                // A new note in a lane whose head is still open means the tail never came. The old
                // head is given up, and the new note stands.
                if (head.open) Drop(head);
                // Counts notes that Finish will remove too, so dropped or warped ones use up the
                // limit as well.
                if (read.chart.notes.size() == limits::MaxNotes)
                    return Refusal{line, "more than 100,000 notes"};
                // Every note starts as a tap that ends where it begins; a head turns into a hold
                // only when its tail arrives.
                read.chart.notes.push_back({timeMs, lane + 1, NoteKind::Tap, timeMs});
                // The answer belongs to the row ReadRow last asked the clock about, so it must be
                // taken before the next row. One entry is pushed per note, which keeps both lists
                // on the same index.
                warped.push_back(clock.Warped());
                if (kind == '2' || kind == '4') head = {read.chart.notes.size() - 1, true};
                return std::nullopt;
            }
            case '3':
                if (!head.open) {
                    ++read.skipped["unmatched"];
                } else {
                    // Only the end changes, and the tail's own warp state is not looked at:
                    // whether the head lies in a warp decides if the hold stays.
                    ChartNote& note = read.chart.notes[head.note];
                    note.kind = NoteKind::Hold;
                    note.endMs = timeMs;
                    head.open = false;
                }
                return std::nullopt;
            // These kinds are counted but leave an open head alone, so a mine between head and
            // tail does not break the hold.
            case 'M':
                ++read.skipped["mines"];
                return std::nullopt;
            case 'F':
                ++read.skipped["fakes"];
                return std::nullopt;
            case 'K':
                ++read.skipped["keysounds"];
                return std::nullopt;
            default:
                ++read.skipped["other"];
                return std::nullopt;
        }
    }

    // A head that never met its tail is left out.
    void Drop(OpenHead& head) {
        head.open = false;
        // Only marked here: erasing the note now would shift the indexes held by the other lanes'
        // heads and by `warped`.
        dropped.push_back(head.note);
        ++read.skipped["unmatched"];
    }

    std::optional<Refusal> Finish() {
        std::vector<bool> keep(read.chart.notes.size(), true);
        for (std::size_t note : dropped) keep[note] = false;
        std::vector<ChartNote> notes;
        for (std::size_t i = 0; i < keep.size(); ++i) {
            // Dropped notes go first, so a headless-tail case aside, a note that is both dropped
            // and warped is counted once, as "unmatched".
            if (!keep[i]) continue;
            if (warped[i]) {
                ++read.skipped["warped"];
                continue;
            }
            notes.push_back(read.chart.notes[i]);
        }
        read.chart.notes = std::move(notes);
        return std::nullopt;
    }

    SimfileClock clock;
    ReadChart& read;
    std::array<OpenHead, Lanes> heads{};
    std::vector<bool> warped;  // per note read, whether it lies in a warp
    std::vector<std::size_t> dropped;
};

// Parses one file in a single Read call. It keeps a view of the text and a reference to the file
// name, so both must outlive it.
class SimfileParser {
public:
    SimfileParser(std::string_view text, const std::string& file)
        : source(text), file(file), ssc(Lower(file).ends_with(".ssc")) {}

    std::vector<ChartOrError> Read() {
        clean = WithoutMsdComments(source);
        // Taken from the text before comments are removed, so an edit to a comment also changes
        // the hash of every chart in the file.
        sourceHash = Sha256Hex(source);
        tags = ReadMsdTags(clean);
        if (auto refusal = ReadSong()) return {ChartError(file, refusal->line, refusal->reason)};
        std::vector<ChartOrError> results;
        // The index counts refused charts too, so a chart's hash does not depend on whether those
        // before it could be read.
        for (const ChartTags& chart : FindCharts()) results.push_back(ReadOneChart(chart, results.size()));
        if (results.empty()) results.push_back(ChartError(file, 0, "no charts"));
        return results;
    }

private:
    std::optional<Refusal> ReadSong() {
        std::string jacket, background, banner;
        for (const MsdTag& tag : tags) {
            // In an .ssc the tags from here on belong to charts. An .sm is scanned to its end, so
            // a timing tag after #NOTES still applies to the song.
            if (ssc && tag.name == "NOTEDATA") break;
            if (auto refusal = ReadTimingTag(tag, songTiming)) return refusal;
            if (tag.name == "TITLE") info.title = Text(tag);
            if (tag.name == "ARTIST") info.artist = Text(tag);
            if (tag.name == "MUSIC") info.audioFile = Text(tag);
            if (tag.name == "JACKET") jacket = Text(tag);
            if (tag.name == "BACKGROUND") background = Text(tag);
            if (tag.name == "BANNER") banner = Text(tag);
            // An unreadable version leaves the default in place. The value decides in FindCharts
            // whether timing tags inside charts count: at 0.53 they are ignored.
            if (tag.name == "VERSION") version = ReadNumber(Text(tag)).value_or(version);
            if (tag.name == "SAMPLESTART") {
                const auto start = ReadNumber(Text(tag));
                if (!start) return Refusal{tag.line, "#SAMPLESTART is not a number"};
                info.previewMs = *start * 1000;
            }
        }
        // A square jacket makes the best cover; a wide banner the worst.
        info.background = !jacket.empty() ? jacket : !background.empty() ? background : banner;
        return std::nullopt;
    }

    std::vector<ChartTags> FindCharts() const {
        std::vector<ChartTags> charts;
        const auto value = [](const MsdTag& tag, std::size_t i) {
            return i < tag.values.size() ? std::string(TrimBlanks(tag.values[i].text)) : std::string();
        };
        for (const MsdTag& tag : tags) {
            if (!ssc) {
                if (tag.name != "NOTES") continue;
                ChartTags chart;
                chart.line = tag.line;
                chart.stepsType = value(tag, 0);
                chart.description = value(tag, 1);
                chart.difficulty = value(tag, 2);
                if (tag.values.size() > 3) chart.meter = tag.values[3];
                // The notes are the last of six or more values. With fewer, their line stays 0 and
                // ReadOneChart refuses the chart as one without notes.
                if (tag.values.size() >= 6) chart.notes = tag.values.back();
                charts.push_back(chart);
                continue;
            }
            if (tag.name == "NOTEDATA") {
                charts.push_back({});
                charts.back().line = tag.line;
                continue;
            }
            // Tags ahead of the first #NOTEDATA are the song's, already handled by ReadSong.
            if (charts.empty()) continue;
            ChartTags& chart = charts.back();
            if (tag.name == "STEPSTYPE") chart.stepsType = value(tag, 0);
            if (tag.name == "DESCRIPTION") chart.description = value(tag, 0);
            if (tag.name == "DIFFICULTY") chart.difficulty = value(tag, 0);
            if (tag.name == "METER" && !tag.values.empty()) chart.meter = tag.values.front();
            // The first note data of a block wins; the line test ignores any later one.
            if ((tag.name == "NOTES" || tag.name == "NOTES2") && chart.notes.line == 0 && !tag.values.empty())
                chart.notes = tag.values.front();
            // Points into `tags`, which must therefore stay unchanged until the charts are read.
            if (IsTimingTag(tag.name) && version >= SplitTimingVersion) chart.timing.push_back(&tag);
        }
        return charts;
    }

    ChartOrError ReadOneChart(const ChartTags& tags, std::size_t index) {
        // A refusal from here on concerns this chart alone; the others in the file are still read.
        if (tags.stepsType != "dance-single")
            return ChartError(file, tags.line,
                              (tags.stepsType.empty() ? std::string("no steps type") : tags.stepsType) +
                                  ": fourbeat plays dance-single");
        if (tags.notes.line == 0) return ChartError(file, tags.line, "a chart without notes");
        ReadChart read;
        read.chart.info = info;
        read.chart.info.difficulty = tags.difficulty;
        // Several edits would all show as "Edit", so the description names them where there is
        // one.
        if (Lower(tags.difficulty) == "edit" && !tags.description.empty())
            read.chart.info.difficulty = tags.description;
        const auto meter = ReadWholeNumber(tags.meter.text);
        if (!meter)
            return ChartError(file, tags.meter.line ? tags.meter.line : tags.line,
                              "the meter is not a number");
        read.meter = *meter;
        // A chart with timing of its own uses none of the song's, but its offset.
        SimfileTiming timing = songTiming;
        if (!tags.timing.empty()) timing = SimfileTiming{songTiming.offsetSeconds, {}, {}, {}, {}};
        for (const MsdTag* tag : tags.timing)
            if (auto refusal = ReadTimingTag(*tag, timing))
                return ChartError(file, refusal->line, refusal->reason);
        // With no tempo there is no front() to take below, and the clock would divide by a tempo
        // of 0.
        if (timing.bpms.empty()) return ChartError(file, tags.line, "no tempo: #BPMS is missing or empty");
        read.chart.info.bpm = timing.bpms.front().value;
        if (auto refusal = ChartNotes(timing, read).Read(tags.notes))
            return ChartError(file, refusal->line, refusal->reason);
        // One file holds several charts: each is keyed by the file's bytes and its place in it.
        read.chart.hash = Sha256Hex(sourceHash + ":" + std::to_string(index));
        // Must follow ChartNotes, which finds its notes by index and would lose them in a sort.
        FinishChart(read.chart);
        ChartOrError result;
        result.chart = std::move(read);
        return result;
    }

    std::string_view source;
    const std::string& file;
    bool ssc = false;
    std::string clean;
    std::string sourceHash;
    std::vector<MsdTag> tags;
    SimfileTiming songTiming;
    ChartInfo info;
    double version = SplitTimingVersion;  // a file that does not say is of the current version
};

}  // namespace

std::vector<ChartOrError> ReadSimfile(std::string_view text, const std::string& file) {
    // Checked before any hashing or parsing, so an oversized file costs next to nothing.
    if (text.size() > limits::MaxChartFileBytes) return {ChartError(file, 0, "larger than 32 MiB")};
    return SimfileParser(text, file).Read();
}

}  // namespace play
