// fourbeat-playcheck CHART.json...: each chart played perfectly by the autoplayer through a
// PlaySession, at 60 frames a second, and the play's figures printed one line per chart.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/play/Autoplay.h"
#include "game/play/JsonChartReader.h"

namespace {

// Returns false only when the file cannot be opened; a chart that scores badly still prints its
// line and returns true.
bool PrintFigures(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "fourbeat-playcheck: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    const play::Chart chart = play::JsonChartReader::Read(text.str()).chart;

    std::vector<play::InputEvent> events;
    {
        // This board exists only so that a session can be built for the autoplayer to read its
        // events from. It ends with the block, and the figures come from the second board, which
        // starts fresh.
        play::Scoreboard board;
        events = play::Autoplay::Events(play::PlaySession(chart, {}, board));
    }
    // Scored as the play scene scores it.
    play::Scoreboard board;
    board.NoteCount(static_cast<int>(chart.notes.size()));
    board.DiffTimes(play::Scoreboard::DifficultyMultiplier(chart.info.difficulty));
    board.Thresholds(
        {std::begin(play::Scoreboard::StarThresholds), std::end(play::Scoreboard::StarThresholds)});
    play::PlaySession session(chart, {}, board);
    play::HeadlessPlay::Run(session, events);
    const play::PlayRecord record = board.Record(true);
    // When the path has no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // path is printed as the name.
    std::printf("%s score=%d perfect=%d cool=%d miss=%d maxCombo=%d stars=%d holdTicks=%d error=%.6f/%.6f\n",
                path.substr(path.find_last_of('/') + 1).c_str(), record.score, record.perfect, record.cool,
                record.miss, record.maxCombo, record.stars, record.holdTicks, record.errorMeanMs,
                record.errorStdDevMs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fourbeat-playcheck CHART.json...\n");
        return 1;
    }
    bool ok = true;
    // PrintFigures stands left of && so that it runs for every chart; with ok first, one
    // unreadable file would skip all charts after it.
    for (int i = 1; i < argc; ++i) ok = PrintFigures(argv[i]) && ok;
    return ok ? 0 : 1;
}
