#include "game/gameplay/NoteManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "game/common/NumberText.h"
#include "game/common/StreamingAssets.h"
#include "game/gameplay/GameManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

using Json = nlohmann::json;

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

std::string Shortened(const Json& value) {
    constexpr std::size_t limit = 80;
    std::string text = value.dump();
    return text.size() > limit ? text.substr(0, limit) + "..." : text;
}

void ReportRow(std::size_t index, const Json& row, std::string_view reason) {
    engine::LogWarning("chart: noteList[" + std::to_string(index) + "] " + Shortened(row) +
                       " left out: " + std::string(reason));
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
    const std::optional<std::string>& chart = PlayerLocalData::chartFileName();
    if (!chart) engine::LogWarning("chart: no chart chosen");
    std::string name = chart.value_or("");
    engine::HttpResponse response = co_await StreamingAssets::Fetch("/Chart/" + name + ".json");
    if (!response.Ok()) {
        engine::LogWarning("chart: \"" + name + "\" could not be read: " + response.error);
        co_return;
    }
    parseJsonData(response.body);
    chartRead = true;
}

void NoteManager::parseJsonData(std::string_view json) {
    Json document = Json::parse(json, nullptr, false);
    auto songIt = document.is_object() ? document.find("song") : document.end();
    if (songIt == document.end() || !songIt->is_object()) {
        engine::LogWarning("chart: not a chart document, no note read");
        return;
    }
    const Json& song = *songIt;
    if (song.empty()) return;

    auto member = [&song](const char* key) -> const Json* {
        auto it = song.find(key);
        return it == song.end() ? nullptr : &*it;
    };
    const Json* bpm = member("bpm");
    std::optional<int> bpmValue = bpm ? ReadInt(*bpm) : std::nullopt;
    if (!bpmValue) return ReportStop("bpm");
    songBpm = static_cast<float>(*bpmValue);

    const Json* time = member("time");
    std::optional<float> timeValue = time ? ReadFloat(*time) : std::nullopt;
    if (!timeValue) return ReportStop("time");
    songTime = *timeValue;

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
        // "Any lane" is decided once, here, so the note keeps it for the whole play.
        if (*lane == 0) *lane = laneRandom.NextInt(1, 4);
        songTimeList.push_back(*noteTime);
        noteTimeList.push_back(*lane);
        noteTypeList.push_back(*type);
        noteLengthList.push_back(*length);
        ++accepted;
    }
    if (board) board->NoteCount(accepted);
}
