#pragma once
// The stored text of a local date-time, to the whole second: "yyyy-MM-dd HH:mm:ss".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class DateTimeText {
public:
    using Clock = std::chrono::system_clock;

    DateTimeText() = delete;

    // The moment in the device's local time; the sub-second part is dropped.
    static std::string Format(Clock::time_point moment);
    // The moment a Format text stands for; none for any other text.
    static std::optional<Clock::time_point> Parse(std::string_view text);
};
