// The preference store's file, as found on the disk at start-up (a damaged one included).

#include "FuzzInput.h"
#include "engine/services/SqlitePreferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::InputFile input;
    engine::SqlitePreferences preferences(input.Write(data, size, "preferences.db"));
    (void)preferences.GetInt("PlayerCoin");
    (void)preferences.GetString("energyTimeCount");
    preferences.SetInt("PlayerCoin", 7);
    return 0;
}
