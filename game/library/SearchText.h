#pragma once
// What a song search compares: names and queries without case or accents, so "kite"
// finds "Paper Kites" and "cafe" finds "Café".

#include <string>
#include <string_view>

namespace SearchText {

// The text case-folded, in compatibility form, with its combining marks removed; a text
// that is not valid UTF-8 comes back as it was.
std::string Fold(std::string_view text);

}  // namespace SearchText
