// The chart of a song from outside: read from its file when the play starts, in place of
// a shipped chart document.

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/ImportedSongs.h"
#include "game/play/Scoreboard.h"

namespace {

// After the last note the play runs this long before it ends, when the music lasts that long.
constexpr double EndAfterLastNoteSeconds = 3;

}  // namespace

void NoteManager::UseImportedChart(const ImportedChartInfo& song) {
    chartUnreadable = true;
    std::optional<play::Chart> chart = SongFolderScan::LoadChart(song);
    if (!chart) return;  // logged
    songBpm = static_cast<float>(chart->info.bpm);
    // Notes travel the spawn lead down their lane: the music waits for the earliest to come
    // in at 1x (a slower scroll starts the track later still), and at least the silence the
    // chart asks for before it.
    const double firstMs = chart->notes.empty() ? 0 : chart->notes.front().timeMs;
    const double delayMs =
        std::max({0.0, chart->info.leadInMs, double{play::LaneRules::BaseSpawnLeadMs} - firstMs});
    musicDelay = delayMs / 1000;
    songTime = static_cast<float>((chart->lengthMs + delayMs) / 1000 + EndAfterLastNoteSeconds);
    if (music) songTime = std::min(songTime, static_cast<float>(music->Length() + musicDelay));
    GameManager* board = GameManager::instance;
    if (board) board->DiffTimes(play::Scoreboard::DifficultyMultiplier(song.tab));
    // The session judges the chart's own times (fractions of a millisecond kept); the lists
    // the scene spawns from carry them as floats.
    playChart = std::move(*chart);
    for (play::ChartNote& note : playChart.notes) {
        note.timeMs += delayMs;
        note.endMs += delayMs;
        const bool hold = note.kind == play::NoteKind::Hold;
        songTimeList.push_back(static_cast<float>(note.timeMs));
        noteTimeList.push_back(note.lane);
        noteTypeList.push_back(hold ? 3 : 1);
        noteLengthList.push_back(
            hold ? static_cast<float>((note.endMs - note.timeMs) / 60000 * playChart.info.bpm) : 0);
    }
    if (board) board->NoteCount(static_cast<int>(playChart.notes.size()));
    chartUnreadable = false;
    chartRead = true;
}
