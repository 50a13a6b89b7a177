/*
 * Plays a saved replay against its chart and reports the outcome through the exit code. The replay
 * is read and decoded first, since it names the song whose chart is then looked up, among the
 * imported songs before the shipped ones. A failure at any stage before the check is logged and
 * ends with 1.
 */
#include "app/ReplayCommand.h"

#include <cstdio>
#include <string>

#include "app/PlayLaunch.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/services/DataFolders.h"
#include "game/library/ImportedPlayChart.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongLibManager.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace {

// 16 << 20 is 16,777,216 bytes; it is the limit for reading a shipped chart, not an imported one.
constexpr std::size_t MaxChartBytes = 16 << 20;

std::optional<play::PlayChart> ChartOf(const play::Replay& replay, const engine::DataFolders& folders) {
    const std::string& songId = replay.chart.songId;
    // Fills the library that IndexOf searches below; when it is already loaded, this returns at
    // once.
    if (!PlayLaunch::LoadCatalogue(folders)) return std::nullopt;
    if (const ImportedChartInfo* imported = ImportedSongs::Find(songId)) {
        std::optional<ImportedPlayChart> chart = ImportedPlayChart::Load(*imported);
        if (!chart) engine::LogError("--replay: the chart " + imported->file.string() + " cannot be read");
        return chart ? std::optional(std::move(chart->play)) : std::nullopt;
    }
    SongLibManager& library = SongLibManager::getInstance();
    const int song = library.IndexOf(songId);
    if (song < 0) {
        engine::LogError("--replay: no song \"" + songId + "\" in the catalogue");
        return std::nullopt;
    }
    // The library's lists run in parallel, so one index picks both the name and the difficulty. A
    // name "abc" with difficulty "2" gives abc-2.json, the same pattern PlayLaunch::Start writes
    // for a normal play.
    const std::filesystem::path file =
        folders.StreamingAssetsPath() / "Chart" /
        (library.songNameList[song] + "-" + library.difficultyList[song] + ".json");
    std::string reason;
    const std::optional<std::string> text = engine::ReadRegularFile(file, MaxChartBytes, &reason);
    if (!text) {
        engine::LogError("--replay: the chart " + file.string() + " cannot be read: " + reason);
        return std::nullopt;
    }
    std::optional<play::PlayChart> chart = play::PlayChart::FromJson(*text, &reason);
    if (!chart) engine::LogError("--replay: the chart " + file.string() + " cannot be played: " + reason);
    return chart;
}

}  // namespace

int RunReplay(const std::filesystem::path& file, const engine::DataFolders& folders) {
    std::string reason;
    const std::optional<std::string> bytes =
        engine::ReadRegularFile(file, play::ReplayFormat::MaxFileBytes, &reason);
    if (!bytes) {
        engine::LogError("--replay: " + file.string() + " cannot be read: " + reason);
        return 1;
    }
    const play::ReplayReading reading = play::ReplayFormat::Read(*bytes);
    if (!reading.replay) {
        engine::LogError("--replay: " + file.string() + ": " + reading.error);
        return 1;
    }
    const std::optional<play::PlayChart> chart = ChartOf(*reading.replay, folders);
    if (!chart) return 1;
    const play::ReplayVerdict verdict = play::ReplayCheck::Run(*chart, *reading.replay);
    // Printed before the verdict is looked at, so a replay that ends with 3 still gives its
    // figures on standard output.
    std::printf("%s\n", play::ReplayFormat::FiguresJson(verdict.figures).c_str());
    if (verdict.matches) return 0;
    engine::LogError("--replay: " + verdict.difference);
    return 3;
}
