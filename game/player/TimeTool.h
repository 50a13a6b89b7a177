#pragma once
// Time stamps of the game server as date-times of the device.

#include <chrono>
#include <cstdint>

class TimeTool {
public:
    TimeTool() = delete;

    // Seconds since 1970-01-01 00:00 UTC as that moment; shown in local time by
    // DateTimeText. Logs the value first.
    static std::chrono::system_clock::time_point GetUnixDateTime(std::int64_t seconds);
};
