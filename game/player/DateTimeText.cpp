#include "game/player/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr std::size_t TextLength = 19;  // "yyyy-MM-dd HH:mm:ss"

// Reads count digits at text[at]; false when any is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string DateTimeText::Format(Clock::time_point moment) {
    std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[80];  // room for any int fields the compiler can imagine
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<DateTimeText::Clock::time_point> DateTimeText::Parse(std::string_view text) {
    if (text.size() != TextLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    // mktime normalises out-of-range fields; a text that moved was not a real date-time.
    if (local.tm_year != year - 1900 || local.tm_mon != month - 1 || local.tm_mday != day ||
        local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second) {
        return std::nullopt;
    }
    return Clock::from_time_t(seconds);
}
