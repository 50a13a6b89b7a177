#pragma once
// Numbers read from their text form, as the content files write them (surrounding white
// space and a sign are allowed, anything else left over fails), and shown to the player.

#include <optional>
#include <string>
#include <string_view>

class NumberText {
public:
    NumberText() = delete;

    // A whole number in the 32-bit range ("12", " -3 "); none for "12.5" or "1e3".
    static std::optional<int> ParseInt(std::string_view text);
    // A finite decimal number ("1000", "95.5", "1e3"); none for "inf" or "1,5".
    static std::optional<float> ParseFloat(std::string_view text);
    // Digits in groups of three, no decimals: 1234567 -> "1,234,567", -1234 -> "-1,234".
    static std::string Grouped(long long value);
    // Milliseconds with their sign: "+12.5 ms", "\u22123 ms" (a true minus sign); a value that
    // prints as zero has none, and `sign` false leaves it out.
    static std::string SignedMs(double ms, int decimals, bool sign = true);
};
