#pragma once
// The stored text of a local date-time, to the whole second, with the offset from UTC that
// the local time had then: "yyyy-MM-dd HH:mm:ss+hh:mm". The offset keeps the hour that a
// summer-time change repeats unambiguous; texts without it (written before) still read.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class DateTimeText {
public:
    using Clock = std::chrono::system_clock;

    DateTimeText() = delete;

    static constexpr int FirstYear = 1970;
    static constexpr int LastYear = 9999;

    // The moment in the device's local time; the sub-second part is dropped.
    static std::string Format(Clock::time_point moment);
    // The moment a Format text stands for, or an offset-less text in local time; none for
    // any other text, for years outside FirstYear to LastYear, and for moments past the
    // last that a Clock time point holds (in 2262, for a clock counting nanoseconds).
    static std::optional<Clock::time_point> Parse(std::string_view text);
};
