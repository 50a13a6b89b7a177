#include "game/gameplay/NoteManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "engine/services/HttpAwait.h"
#include "game/common/NumberText.h"
#include "game/common/StreamingAssets.h"
#include "game/gameplay/GameManager.h"
#include "game/library/ImportedSongs.h"
#include "game/player/PlayerLocalData.h"

namespace {

using Json = nlohmann::json;

// Outside these a chart is broken, not merely unusual: a tempo of 0 divides hold lengths
// by zero, and a hold of 3e38 beats never ends.
constexpr int MinBpm = 1;
constexpr int MaxBpm = 1000;
constexpr float MaxHoldBeats = 64;

// Content files write numbers either as JSON numbers or as strings holding them.
std::optional<int> ReadInt(const Json& value) {
    if (value.is_string()) return NumberText::ParseInt(value.get_ref<const std::string&>());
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
    if (value.is_string()) return NumberText::ParseFloat(value.get_ref<const std::string&>());
    if (!value.is_number()) return std::nullopt;
    auto number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

int DifficultyMultiplier(const Json& difficulty) {
    if (difficulty == "easy") return 10;
    if (difficulty == "normal") return 15;
    if (difficulty == "hard") return 20;
    return 10;
}

void ReportStop(std::string_view key) {
    engine::LogWarning("chart: \"" + std::string(key) + "\" is missing or unreadable; the rest is not read");
}

void ReportRow(std::size_t index, const Json& row, std::string_view reason) {
    engine::LogWarning("chart: noteList[" + std::to_string(index) + "] " + engine::JsonInput::Shortened(row) +
                       " left out: " + std::string(reason));
}

// Puts every list in the order of the note times; equal times keep their file order.
void SortByTime(std::vector<float>& times, std::vector<int>& lanes, std::vector<int>& types,
                std::vector<float>& lengths) {
    if (std::is_sorted(times.begin(), times.end())) return;
    engine::LogWarning("chart: the rows are not in time order; they are sorted");
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&times](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    auto reorder = [&order](auto& list) {
        auto sorted = list;
        for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = list[order[i]];
        list = std::move(sorted);
    };
    reorder(times);
    reorder(lanes);
    reorder(types);
    reorder(lengths);
}

}  // namespace

NoteManager* NoteManager::instance = nullptr;

NoteManager::~NoteManager() {
    if (instance == this) instance = nullptr;
}

void NoteManager::Start() {
    instance = this;
    SetUpPlay();
    StartRoutine(getSongJson());
}

engine::Routine NoteManager::getSongJson() {
    if (const ImportedChartInfo* imported = ImportedSongs::Find(PlayerLocalData::SongId())) {
        UseImportedChart(*imported);
        co_return;
    }
    const std::optional<std::string>& chart = PlayerLocalData::chartFileName();
    if (!chart) engine::LogWarning("chart: no chart chosen");
    std::string name = chart.value_or("");
    engine::HttpResponse response = co_await StreamingAssets::Fetch("/Chart/" + name + ".json");
    if (!response.Ok()) {
        engine::LogWarning("chart: \"" + name + "\" could not be read: " + response.error);
        chartUnreadable = true;
        co_return;
    }
    parseJsonData(response.body);
    chartRead = true;
}

void NoteManager::parseJsonData(std::string_view json) {
    // Cleared once the whole chart has been read.
    chartUnreadable = true;
    std::string fault;
    Json document = engine::JsonInput::Parse(json, &fault);
    if (document.is_discarded()) {
        engine::LogWarning("chart: " + fault + ", no note read");
        return;
    }
    auto songIt = document.is_object() ? document.find("song") : document.end();
    if (songIt == document.end() || !songIt->is_object()) {
        engine::LogWarning("chart: not a chart document, no note read");
        return;
    }
    const Json& song = *songIt;
    if (song.empty()) {
        engine::LogWarning("chart: \"song\" is empty, no note read");
        return;
    }

    auto member = [&song](const char* key) -> const Json* {
        auto it = song.find(key);
        return it == song.end() ? nullptr : &*it;
    };
    const Json* bpm = member("bpm");
    std::optional<int> bpmValue = bpm ? ReadInt(*bpm) : std::nullopt;
    if (!bpmValue || *bpmValue < MinBpm || *bpmValue > MaxBpm) return ReportStop("bpm");
    songBpm = static_cast<float>(*bpmValue);

    const Json* time = member("time");
    std::optional<float> timeValue = time ? ReadFloat(*time) : std::nullopt;
    if (!timeValue || *timeValue <= 0) return ReportStop("time");
    songTime = *timeValue;
    // The play ends when the track clock reaches the song time; past the music it never would.
    if (music && songTime > music->Length()) {
        engine::LogWarning("chart: \"time\" " + std::to_string(songTime) + " s is longer than the music; " +
                           std::to_string(music->Length()) + " s is played");
        songTime = static_cast<float>(music->Length());
    }

    const Json* difficulty = member("difficulty");
    if (!difficulty) return ReportStop("difficulty");
    GameManager* board = GameManager::instance;
    if (board) {
        board->DiffTimes(DifficultyMultiplier(*difficulty));
    } else {
        engine::LogWarning("chart: no scoreboard in the scene to take the difficulty and note count");
    }

    const Json* noteList = member("noteList");
    if (!noteList || !noteList->is_array()) return ReportStop("noteList");
    chartUnreadable = false;
    if (noteList->empty()) return;

    int accepted = 0;
    for (std::size_t i = 0; i < noteList->size(); ++i) {
        const Json& row = (*noteList)[i];
        if (!row.is_array() || row.size() < 4) {
            ReportRow(i, row, "a row holds four values");
            continue;
        }
        std::optional<float> noteTime = ReadFloat(row[0]);
        std::optional<int> lane = ReadInt(row[1]);
        std::optional<int> type = ReadInt(row[2]);
        std::optional<float> length = ReadFloat(row[3]);
        if (!noteTime || !lane || !type || !length) {
            ReportRow(i, row, "a value is not a number");
            continue;
        }
        if (*lane < 0 || *lane > 4) {
            ReportRow(i, row, "lane outside 0 to 4");
            continue;
        }
        if (*length < 0 || *length > MaxHoldBeats) {
            ReportRow(
                i, row,
                "hold length outside 0 to " + std::to_string(static_cast<int>(MaxHoldBeats)) + " beats");
            continue;
        }
        // "Any lane" is decided once, here, so the note keeps it for the whole play.
        if (*lane == 0) *lane = laneRandom.NextInt(1, 4);
        songTimeList.push_back(*noteTime);
        noteTimeList.push_back(*lane);
        noteTypeList.push_back(*type);
        noteLengthList.push_back(*length);
        ++accepted;
    }
    // The scheduler spawns in list order: a row out of order would hold back every note after it.
    SortByTime(songTimeList, noteTimeList, noteTypeList, noteLengthList);
    if (board) board->NoteCount(accepted);
}
