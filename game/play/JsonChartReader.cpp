/*
 * Turns chart text into notes in stages: parse, find the song object, read tempo, song time and
 * difficulty, then the rows. Read returns at the first stage that fails, with a warning added last
 * and complete still false, so the result keeps what was read up to there. A bad row costs only
 * itself: ReadNotes names it in a warning and goes on. Accepted rows are sorted before NoteOf
 * turns them into chart notes, so rows and notes share their indices.
 */
#include "game/play/JsonChartReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "common/BoundedJson.h"
#include "common/NumberParse.h"
#include "game/play/SourceHash.h"

namespace play {
namespace {

using Json = nlohmann::json;

// Content files write numbers either as JSON numbers or as strings holding them.
std::optional<int> ReadInt(const Json& value) {
    if (value.is_string()) return NumberParse::Int(value.get_ref<const std::string&>());
    // The unsigned case comes first because is_number_integer is true for unsigned values too, and
    // reading a huge one as int64 could wrap it into range.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= std::uint64_t{std::numeric_limits<int>::max()}) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;  // 128.5 is no whole number, and neither is 128.0
}

std::optional<float> ReadFloat(const Json& value) {
    if (value.is_string()) return NumberParse::Float(value.get_ref<const std::string&>());
    if (!value.is_number()) return std::nullopt;
    auto number = static_cast<float>(value.get<double>());
    // A number too large for a float must not get through as infinity, which would spoil note
    // times and the order of the rows.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::string StopReason(std::string_view key) {
    return "chart: \"" + std::string(key) + "\" is missing or unreadable; the rest is not read";
}

std::string RowReason(std::size_t index, const Json& row, std::string_view reason) {
    return "chart: noteList[" + std::to_string(index) + "] " + BoundedJson::Shortened(row) +
           " left out: " + std::string(reason);
}

// Puts the rows in the order of their times; equal times keep their file order.
void SortByTime(JsonChartReading& reading) {
    auto& rows = reading.rows;
    auto earlier = [](const JsonChartRow& a, const JsonChartRow& b) { return a.timeMs < b.timeMs; };
    // The check comes first so that a chart already in order gets no warning.
    if (std::is_sorted(rows.begin(), rows.end(), earlier)) return;
    reading.warnings.push_back("chart: the rows are not in time order; they are sorted");
    std::stable_sort(rows.begin(), rows.end(), earlier);
}

void ReadNotes(const Json& noteList, float bpm, JsonChartReading& reading) {
    for (std::size_t i = 0; i < noteList.size(); ++i) {
        const Json& row = noteList[i];
        // Values after the fourth are ignored; fewer than four would make the indexing below
        // invalid.
        if (!row.is_array() || row.size() < 4) {
            reading.warnings.push_back(RowReason(i, row, "a row holds four values"));
            continue;
        }
        std::optional<float> noteTime = ReadFloat(row[0]);
        std::optional<int> lane = ReadInt(row[1]);
        std::optional<int> type = ReadInt(row[2]);
        std::optional<float> length = ReadFloat(row[3]);
        if (!noteTime || !lane || !type || !length) {
            reading.warnings.push_back(RowReason(i, row, "a value is not a number"));
            continue;
        }
        // Lane 0 passes here and stays 0 in the row and the note.
        if (*lane < 0 || *lane > 4) {
            reading.warnings.push_back(RowReason(i, row, "lane outside 0 to 4"));
            continue;
        }
        if (*length < 0 || *length > JsonChartReader::MaxHoldBeats) {
            reading.warnings.push_back(
                RowReason(i, row,
                          "hold length outside 0 to " +
                              std::to_string(static_cast<int>(JsonChartReader::MaxHoldBeats)) + " beats"));
            continue;
        }
        reading.rows.push_back({*noteTime, *lane, *type, *length});
    }
    // A play takes its notes in list order: a row out of order would hold back every note after it.
    SortByTime(reading);
    // Notes are built only after the sort, so notes[i] always comes from rows[i].
    reading.chart.notes.reserve(reading.rows.size());
    for (const JsonChartRow& row : reading.rows)
        reading.chart.notes.push_back(JsonChartReader::NoteOf(row, bpm));
}

}  // namespace

ChartNote JsonChartReader::NoteOf(const JsonChartRow& row, float bpm) {
    ChartNote note;
    note.timeMs = row.timeMs;
    note.lane = row.lane;
    note.kind =
        row.type == 2 ? NoteKind::Flick : (row.type == 3 || row.type == 4 ? NoteKind::Hold : NoteKind::Tap);
    // 60000 / bpm is the length of a beat in ms: at 120 a beat is 500, so a hold of 2 beats from
    // 1000 ends at 2000. The tempo must not be zero; Read ensures that by its MinBpm check, while
    // other callers have to see to it themselves.
    note.endMs = note.kind == NoteKind::Hold ? note.timeMs + 60000.0 / bpm * row.holdBeats : note.timeMs;
    return note;
}

JsonChartReading JsonChartReader::Read(std::string_view text) {
    JsonChartReading reading;
    // Taken from the raw text before parsing, so a reading that stops early carries its hash too.
    reading.chart.hash = Sha256Hex(text);
    std::string fault;
    Json document = BoundedJson::Parse(text, &fault);
    if (document.is_discarded()) {
        reading.warnings.push_back("chart: " + fault + ", no note read");
        return reading;
    }
    auto songIt = document.is_object() ? document.find("song") : document.end();
    if (songIt == document.end() || !songIt->is_object()) {
        reading.warnings.push_back("chart: not a chart document, no note read");
        return reading;
    }
    const Json& song = *songIt;
    if (song.empty()) {
        reading.warnings.push_back("chart: \"song\" is empty, no note read");
        return reading;
    }
    // Gives a pointer into document, or null for a missing key. A key holding JSON null is found,
    // and is then refused by the number readers.
    auto member = [&song](const char* key) -> const Json* {
        auto it = song.find(key);
        return it == song.end() ? nullptr : &*it;
    };

    const Json* bpm = member("bpm");
    std::optional<int> bpmValue = bpm ? ReadInt(*bpm) : std::nullopt;
    // A tempo must be whole: 128.5 as a JSON number stops the read here.
    if (!bpmValue || *bpmValue < MinBpm || *bpmValue > MaxBpm) {
        reading.warnings.push_back(StopReason("bpm"));
        return reading;
    }
    reading.bpm = *bpmValue;
    reading.chart.info.bpm = *bpmValue;

    const Json* time = member("time");
    std::optional<float> timeValue = time ? ReadFloat(*time) : std::nullopt;
    if (!timeValue || *timeValue <= 0) {
        reading.warnings.push_back(StopReason("time"));
        return reading;
    }
    reading.timeSeconds = *timeValue;
    reading.chart.lengthMs = static_cast<double>(*timeValue) * 1000;

    const Json* difficulty = member("difficulty");
    if (!difficulty) {
        reading.warnings.push_back(StopReason("difficulty"));
        return reading;
    }
    // Set for a value of any type; one that is not a string leaves info.difficulty at its default.
    reading.difficultyRead = true;
    if (difficulty->is_string()) reading.chart.info.difficulty = difficulty->get<std::string>();

    const Json* noteList = member("noteList");
    if (!noteList || !noteList->is_array()) {
        reading.warnings.push_back(StopReason("noteList"));
        return reading;
    }
    // Set before the rows are read, so a chart whose rows are all left out still counts as
    // complete, with no notes.
    reading.complete = true;
    ReadNotes(*noteList, static_cast<float>(*bpmValue), reading);
    return reading;
}

}  // namespace play
