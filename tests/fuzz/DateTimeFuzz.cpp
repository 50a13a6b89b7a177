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
    const std::optional<DateTimeText::Seconds> moment = DateTimeText::Parse(fuzz::Text(data, size));
    // What was read writes back to a text that reads as the same moment (within the years
    // both ends take: from a day after 1970 began to where the clock's time points end).
    using std::chrono::seconds;
    if (moment && *moment > DateTimeText::Seconds(seconds(86400)) &&
        *moment < DateTimeText::Seconds(seconds(1LL << 33))) {
        const auto again =
            DateTimeText::Parse(DateTimeText::Format(DateTimeText::Clock::time_point(*moment)));
        if (again != moment) std::abort();
    }
    return 0;
}
