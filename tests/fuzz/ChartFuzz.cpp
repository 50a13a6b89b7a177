// Chart documents, as a play reads them when it starts: the chart reader, then a session
// played through by the autoplayer's inputs.

#include "FuzzInput.h"
#include "game/play/Autoplay.h"
#include "game/play/JsonChartReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    play::JsonChartReading reading = play::JsonChartReader::Read(fuzz::Text(data, size));
    play::Scoreboard board;
    play::PlaySession session(reading.chart, {.lanes = play::LaneRules(1), .seed = 1}, board);
    for (const play::InputEvent& event : play::Autoplay::Events(session)) session.Feed(event);
    session.AdvanceTo(reading.chart.lengthMs / 1000 + 10);
    return 0;
}
