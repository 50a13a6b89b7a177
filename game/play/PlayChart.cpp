/*
 * Accepts a chart once its read is complete, even if rows were left out, and hands its note count
 * and multiplier to a scoreboard.
 */
#include "game/play/PlayChart.h"

#include <iterator>

#include "game/play/JsonChartReader.h"

namespace play {

std::optional<PlayChart> PlayChart::FromJson(std::string_view text, std::string* error) {
    JsonChartReading reading = JsonChartReader::Read(text);
    if (!reading.complete) {
        // A stopped read adds its reason last, so the last warning is the one that explains it.
        if (error) *error = reading.warnings.empty() ? "chart: unreadable" : reading.warnings.back();
        return std::nullopt;
    }
    PlayChart play{std::move(reading.chart)};
    // Without a difficulty the scoreboard keeps its own multiplier, as the play scene does.
    if (reading.difficultyRead) play.diffTimes = Scoreboard::DifficultyMultiplier(play.chart.info.difficulty);
    return play;
}

void PlayChart::SetUp(Scoreboard& board) const {
    board.DiffTimes(diffTimes);
    board.NoteCount(static_cast<int>(chart.notes.size()));
    board.Thresholds({std::begin(Scoreboard::StarThresholds), std::end(Scoreboard::StarThresholds)});
}

}  // namespace play
