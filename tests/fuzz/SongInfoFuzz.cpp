// A text of song records, as SongInfoManager.ParseData reads it.

#include "FuzzInput.h"
#include "game/library/SongInfoManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SongInfoManager::Init(0);
    SongInfoManager::ParseData(fuzz::Text(data, size));
    return 0;
}
