// The promotion catalogue (XML), as downloaded from the promotion server.

#include "FuzzInput.h"
#include "game/toolkit/PromoManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::InputFile input;
    (void)TavrentTools::PromoManager::ParseXml(input.Write(data, size, "GameAndroid.xml").string());
    return 0;
}
