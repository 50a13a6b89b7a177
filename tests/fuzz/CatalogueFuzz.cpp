// The song catalogue, as the start scene loads it.

#include "FuzzInput.h"
#include "game/library/DataLoadManager.h"
#include "game/library/SongLibManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SongLibManager catalogue;
    DataLoadManager::FillCatalogue(fuzz::Text(data, size), catalogue);
    return 0;
}
