// The chart of a song from outside: read from its file when the play starts, in place of
// a shipped chart document.

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/ImportedPlayChart.h"

namespace {

// After the last note the play runs this long before it ends, when the music lasts that long.
constexpr double EndAfterLastNoteSeconds = 3;

}  // namespace

void NoteManager::UseImportedChart(const ImportedChartInfo& song) {
    chartUnreadable = true;
    std::optional<ImportedPlayChart> imported = ImportedPlayChart::Load(song);
    if (!imported) return;  // logged
    songBpm = static_cast<float>(imported->play.chart.info.bpm);
    musicDelay = imported->musicDelaySeconds;
    songTime = static_cast<float>(imported->chartLengthMs / 1000 + musicDelay + EndAfterLastNoteSeconds);
    if (music) songTime = std::min(songTime, static_cast<float>(music->Length() + musicDelay));
    GameManager* board = GameManager::instance;
    if (board) board->DiffTimes(imported->play.diffTimes);
    // The session judges the chart's own times (fractions of a millisecond kept); the lists
    // the scene spawns from carry them as floats.
    playChart = std::move(imported->play.chart);
    for (const play::ChartNote& note : playChart.notes) {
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
