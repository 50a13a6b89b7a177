// The music packs' resource "interface", as the collection page reads it.

#include "FuzzInput.h"
#include "game/library/MusicPackManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MusicPackManager::ReadVersions(fuzz::Text(data, size));
    return 0;
}
