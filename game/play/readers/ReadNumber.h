#pragma once
// Numbers as chart files write them: surrounding blanks and a sign allowed, nothing else
// left over, finite only.

#include <optional>
#include <string_view>

namespace play {

// A finite decimal number ("120", "-0.060", "+1.5e2"); none for "", "inf" or "12a".
std::optional<double> ReadNumber(std::string_view text);
// A whole number in the 32-bit range; none for "1.5".
std::optional<int> ReadWholeNumber(std::string_view text);
// The text without blanks (space, tab, CR, LF) at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace play
