/*
 * Parses numbers strictly: blanks and one leading '+' are stripped, then the parser must succeed
 * and use up the rest, or the result is none.
 */
#include "game/play/readers/ReadNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/FromChars.h"

namespace play {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> ReadNumber(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes no '+', and would read "inf" and "nan".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // One '+' is gone by now, so "++5" is refused here, and so is a lone "+", which leaves
    // nothing.
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "1.5" the parse stops at the '.', short of the end, and a value too large for int sets
    // the error; both give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace play
