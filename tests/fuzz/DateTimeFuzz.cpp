// Stored date-time texts (the energy timer's period start).

#include <cstdlib>

#include "FuzzInput.h"
#include "game/player/DateTimeText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A zone with summer time, so the rules are asked about both kinds of hour.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DateTimeText::Clock::time_point> moment = DateTimeText::Parse(fuzz::Text(data, size));
    // What was read writes back to a text that reads as the same moment (from a day after
    // 1970 began, so that the local text of it is never in 1969).
    if (moment && *moment > DateTimeText::Clock::from_time_t(86400) &&
        DateTimeText::Parse(DateTimeText::Format(*moment)) != moment) {
        std::abort();
    }
    return 0;
}
