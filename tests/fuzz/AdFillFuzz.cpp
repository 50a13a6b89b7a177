// The ad-fill setting ("unit=mode;unit=mode"), as the simulated ad network reads it.

#include <string>

#include "FuzzInput.h"
#include "engine/ads/AdSimulation.h"
#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once, before the first input.
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entry = "FOURBEAT_AD_FILL=" + std::string(fuzz::Text(data, size));
    // The list ends with a null pointer, as a process environment does. Entries are C strings, so
    // a zero byte in the input ends the setting there.
    const char* environment[] = {entry.c_str(), nullptr};
    engine::Settings settings;
    settings.MergeEnvironment(environment);
    const engine::AdSimulation simulation = engine::AdSimulation::FromSettings(settings);
    (void)simulation.FillOf("local-reward-hi");
    return 0;
}
