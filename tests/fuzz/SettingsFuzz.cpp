// A settings file, as given on the command line, and the values read from it.

#include "FuzzInput.h"
#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::InputFile input;
    engine::Settings settings;
    settings.MergeFile(input.Write(data, size, "settings.json"));
    (void)settings.GetInt("ServerPort", 80);
    (void)settings.GetBool("AdEventsOnOwnThread", false);
    (void)settings.GetString("ServerHost");
    return 0;
}
