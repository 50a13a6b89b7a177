/*
 * The encoders turn raw bytes into URL characters, and the PKCE challenge is a SHA-256 digest
 * passed through the same base64url encoder. Encoding and decoding both shift input into a bit
 * buffer and take out whole groups from its top as soon as enough bits are held.
 */
#include "common/UrlSafeText.h"

#include <openssl/sha.h>

#include <array>

namespace fourbeat {
namespace {

// ASCII only, whatever the locale says.
bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 below.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(c)) {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
    }
    return out;
}

std::string Base64Url(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // The exact length, 4/3 rounded up: 1 byte gives 2 characters, 2 give 3.
    text.reserve((bytes.size() * 4 + 2) / 3);
    unsigned bits = 0;
    int held = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += Alphabet[(bits >> held) & 63];
        }
    }
    // Pads the last 2 or 4 bits with zeros on the right: "M" (0x4D) gives 19, "T", then the bits
    // 01 become 010000, "Q".
    if (held > 0) text += Alphabet[(bits << (6 - held)) & 63];
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    // One character left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        if (c >= '0' && c <= '9') value = c - '0' + 52;
        if (c == '-') value = 62;
        if (c == '_') value = 63;
        // Padding "=" ends up here too.
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(value);
        held += 6;
        // For "TQ", 12 bits are held after the second character; the top 8 give 0x4D and the other
        // 4 are dropped.
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xff);
        }
    }
    return bytes;
}

std::string PkceChallenge(std::string_view verifier) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
    // The raw 32 digest bytes are encoded, not their hex form, which gives 43 characters.
    return Base64Url(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace fourbeat
