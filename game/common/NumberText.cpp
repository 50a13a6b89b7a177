/*
 * Hands parsing to NumberParse and builds the display texts by hand, one character or prefix at a
 * time.
 */
#include "game/common/NumberText.h"

#include <cmath>
#include <cstdio>

#include "common/NumberParse.h"

std::optional<int> NumberText::ParseInt(std::string_view text) {
    return NumberParse::Int(text);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return NumberParse::Float(text);
}

std::string NumberText::Grouped(long long value) {
    const std::string digits = std::to_string(value);
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (std::size_t at = first; at < digits.size(); ++at) {
        // A comma goes in where the digits left are a multiple of three: for "-1234" that is at
        // index 2, with 5 - 2 = 3 left.
        if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

std::string NumberText::SignedMs(double ms, int decimals, bool sign) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::abs(ms));
    // Judged on the rounded text, so -0.04 with one decimal prints "0.0" and gets no sign.
    const bool zero = std::string_view(digits).find_first_not_of("0.") == std::string_view::npos;
    const char* prefix = !sign || zero ? "" : ms < 0 ? "\xE2\x88\x92" : "+";
    return prefix + std::string(digits) + " ms";
}
