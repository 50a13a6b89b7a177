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
    // Whole seconds: every year up to 9999 fits, where Clock's own time points end in 2262.
    using Seconds = std::chrono::sys_seconds;

    DateTimeText() = delete;

    static constexpr int FirstYear = 1970;
    static constexpr int LastYear = 9999;

    // The moment in the device's local time; the sub-second part is dropped.
    static std::string Format(Clock::time_point moment);
    // The moment a Format text stands for, or an offset-less text in local time; none for
    // any other text and for years outside FirstYear to LastYear.
    static std::optional<Seconds> Parse(std::string_view text);
};
