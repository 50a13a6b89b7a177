// Replay files, as --replay and the server read them: the reader (packed or plain), then a
// check of what it read on a small chart of every kind of note.

#include "FuzzInput.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace {

const play::PlayChart& Chart() {
    static const play::PlayChart chart = *play::PlayChart::FromJson(
        R"({"song":{"bpm":120,"time":6,"difficulty":"hard","noteList":[[1000,1,1,0],[1500,0,2,0],[2000,2,3,1],[2500,4,1,0]]}})");
    return chart;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const play::ReplayReading reading = play::ReplayFormat::Read(fuzz::Text(data, size));
    if (reading.replay) play::ReplayCheck::Run(Chart(), *reading.replay);
    return 0;
}
