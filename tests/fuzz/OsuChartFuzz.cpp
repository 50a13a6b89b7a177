// osu! beatmaps, as an import reads each .osu.

#include "FuzzInput.h"
#include "game/play/readers/OsuReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    play::ReadOsuChart(fuzz::Text(data, size), "input.osu");
    return 0;
}
