/*
 * Percent-encodes a string byte by byte, so a UTF-8 character of several bytes becomes one escape
 * for each byte.
 */
#include "game/online/UrlText.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlText::Encode(std::string_view value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high half comes first: a slash, 0x2F, becomes %2F.
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0f];
        }
    }
    return encoded;
}
