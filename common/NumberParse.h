#pragma once
// Numbers read from their text form, as the content files write them: surrounding white
// space and a sign are allowed, anything else left over fails.

#include <optional>
#include <string_view>

class NumberParse {
public:
    NumberParse() = delete;

    // A whole number in the 32-bit range ("12", " -3 "); none for "12.5" or "1e3".
    static std::optional<int> Int(std::string_view text);
    // A finite decimal number ("1000", "95.5", "1e3"); none for "inf" or "1,5".
    static std::optional<float> Float(std::string_view text);
};
