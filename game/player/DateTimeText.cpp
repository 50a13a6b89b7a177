#include "game/player/DateTimeText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::size_t LocalLength = 19;    // "yyyy-MM-dd HH:mm:ss"
constexpr std::size_t OffsetLength = 6;    // "+hh:mm"
constexpr int MaxOffsetMinutes = 18 * 60;  // the widest offset any zone has used is 15:56

// Reads count digits at text[at]; false when any is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

struct LocalFields {
    int year, month, day, hour, minute, second;
};

std::optional<LocalFields> ReadLocal(std::string_view text) {
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    LocalFields f{};
    if (!ReadDigits(text, 0, 4, f.year) || !ReadDigits(text, 5, 2, f.month) ||
        !ReadDigits(text, 8, 2, f.day) || !ReadDigits(text, 11, 2, f.hour) ||
        !ReadDigits(text, 14, 2, f.minute) || !ReadDigits(text, 17, 2, f.second)) {
        return std::nullopt;
    }
    if (f.year < DateTimeText::FirstYear || f.year > DateTimeText::LastYear) return std::nullopt;
    if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    return f;
}

// "+hh:mm" or "-hh:mm" as minutes east of UTC.
std::optional<int> ReadOffset(std::string_view text) {
    if ((text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    int hours, minutes;
    if (!ReadDigits(text, 1, 2, hours) || !ReadDigits(text, 4, 2, minutes) || minutes > 59)
        return std::nullopt;
    const int offset = hours * 60 + minutes;
    if (offset > MaxOffsetMinutes) return std::nullopt;
    return text[0] == '-' ? -offset : offset;
}

// Older texts carry no offset: the time zone rules decide, and in a repeated hour they
// cannot know which of the two was meant.
std::optional<std::chrono::sys_seconds> FromLocalRules(const LocalFields& f) {
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    // mktime normalises out-of-range fields; a text that moved was not a real date-time.
    if (local.tm_year != f.year - 1900 || local.tm_mon != f.month - 1 || local.tm_mday != f.day ||
        local.tm_hour != f.hour || local.tm_min != f.minute || local.tm_sec != f.second) {
        return std::nullopt;
    }
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

std::optional<std::chrono::sys_seconds> FromText(std::string_view text) {
    if (text.size() != LocalLength && text.size() != LocalLength + OffsetLength) return std::nullopt;
    const std::optional<LocalFields> f = ReadLocal(text);
    if (!f) return std::nullopt;
    if (text.size() == LocalLength) return FromLocalRules(*f);

    const std::optional<int> offset = ReadOffset(text.substr(LocalLength));
    if (!offset) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(f->year), month(static_cast<unsigned>(f->month)),
                              day(static_cast<unsigned>(f->day))};
    if (!date.ok()) return std::nullopt;
    return sys_days(date) + hours(f->hour) + minutes(f->minute) + seconds(f->second) - minutes(*offset);
}

}  // namespace

std::string DateTimeText::Format(Clock::time_point moment) {
    std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    localtime_r(&seconds, &local);
    const long offset = local.tm_gmtoff / 60;
    char text[96];  // room for any int fields the compiler can imagine
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

std::optional<DateTimeText::Clock::time_point> DateTimeText::Parse(std::string_view text) {
    const std::optional<std::chrono::sys_seconds> moment = FromText(text);
    // Converting a later moment to the clock's own count would overflow it.
    if (!moment || *moment > std::chrono::floor<std::chrono::seconds>(Clock::time_point::max()))
        return std::nullopt;
    return Clock::time_point(*moment);
}
