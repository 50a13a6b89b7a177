// Simfiles, as an import reads each .sm and .ssc: the first byte picks which.

#include "FuzzInput.h"
#include "game/play/readers/SimfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    play::ReadSimfile(fuzz::Text(data + 1, size - 1), data[0] & 1 ? "input.ssc" : "input.sm");
    return 0;
}
