#include "game/gameplay/NoteManager.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/Http.h"
#include "engine/services/HttpAwait.h"
#include "game/common/StreamingAssets.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ReplayDriver.h"
#include "game/library/ImportedSongs.h"
#include "game/library/ReplayWatch.h"
#include "game/play/JsonChartReader.h"
#include "game/play/Scoreboard.h"
#include "game/player/PlayerLocalData.h"

NoteManager* NoteManager::instance = nullptr;

NoteManager::NoteManager()
    : laneSeed((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()) {}

NoteManager::~NoteManager() {
    // Another scheduler may have made itself the instance in its Start before this one is
    // destroyed; its pointer must survive.
    if (instance == this) instance = nullptr;
}

void NoteManager::Start() {
    instance = this;
    // A watched replay draws its lanes from its own seed, so the notes are where they were.
    watching = ReplayWatch::Take();
    if (watching) {
        SeedLaneRandom(watching->seed);
        gameObject().AddComponent<ReplayDriver>().replay = *watching;
    }
    SetUpPlay();
    StartRoutine(getSongJson());
}

engine::Routine NoteManager::getSongJson() {
    if (ImportedSongs::Find(PlayerLocalData::SongId())) {
        // Read once every component of the scene has started, as a shipped chart arrives: the
        // scoreboard takes its multiplier and note count then.
        co_await engine::NextFrame();
        const ImportedChartInfo* imported = ImportedSongs::Find(PlayerLocalData::SongId());
        chartUnreadable = !imported;
        if (imported) UseImportedChart(*imported);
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
    play::JsonChartReading reading = play::JsonChartReader::Read(json);
    for (const std::string& warning : reading.warnings) engine::LogWarning(warning);
    chartUnreadable = !reading.complete;
    if (reading.bpm) songBpm = static_cast<float>(*reading.bpm);
    if (reading.timeSeconds) {
        songTime = *reading.timeSeconds;
        // The play ends when the track clock reaches the song time; past the music it never would.
        if (music && songTime > music->Length()) {
            engine::LogWarning("chart: \"time\" " + std::to_string(songTime) +
                               " s is longer than the music; " + std::to_string(music->Length()) +
                               " s is played");
            songTime = static_cast<float>(music->Length());
        }
    }
    GameManager* board = GameManager::instance;
    if (reading.difficultyRead) {
        if (board) {
            board->DiffTimes(play::Scoreboard::DifficultyMultiplier(reading.chart.info.difficulty));
        } else {
            engine::LogWarning("chart: no scoreboard in the scene to take the difficulty and note count");
        }
    }
    if (!reading.complete) return;
    // "Any lane" is decided once, here, from the play's seed, so the note keeps it for the
    // whole play.
    play::PlaySession::DrawAnyLanes(reading.chart.notes, laneSeed);
    for (std::size_t i = 0; i < reading.rows.size(); ++i) {
        const play::JsonChartRow& row = reading.rows[i];
        songTimeList.push_back(row.timeMs);
        noteTimeList.push_back(reading.chart.notes[i].lane);
        noteTypeList.push_back(row.type);
        noteLengthList.push_back(row.holdBeats);
    }
    playChart.info = reading.chart.info;
    playChart.hash = reading.chart.hash;
    playChart.notes.insert(playChart.notes.end(), reading.chart.notes.begin(), reading.chart.notes.end());
    if (board && !reading.rows.empty()) board->NoteCount(static_cast<int>(reading.rows.size()));
}
