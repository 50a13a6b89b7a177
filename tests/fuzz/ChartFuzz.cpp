// Chart documents, as the note scheduler reads them when a play starts.

#include "FuzzInput.h"
#include "game/gameplay/NoteManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NoteManager notes;
    notes.SeedLaneRandom(1);
    notes.parseJsonData(fuzz::Text(data, size));
    return 0;
}
