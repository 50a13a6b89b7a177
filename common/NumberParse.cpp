/*
 * Both readers trim the text, drop one leading plus and require the number to use up everything
 * that is left.
 */
#include "common/NumberParse.h"

#include <cmath>

#include "common/FromChars.h"

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// from_chars takes a minus but not a plus.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus so that the parse refuses it rather than
    // reading -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') return text.substr(1);
    return text;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = DropPlus(Trim(text));
    Number value{};
    auto [end, error] = NumberFromChars(text.data(), text.data() + text.size(), value);
    // The end test catches partial reads: for an int, "12.5" stops at the dot.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> NumberParse::Int(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<float> NumberParse::Float(std::string_view text) {
    std::optional<float> value = ParseWhole<float>(text);
    // The parse accepts "inf" and "nan" as floats, so they are turned away here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}
