#include "game/common/NumberText.h"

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
        if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}
