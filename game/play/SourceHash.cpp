/*
 * Runs OpenSSL's SHA-256 over the bytes and spells the digest as 64 characters, so equal bytes
 * give equal text.
 */
#include "game/play/SourceHash.h"

#include <openssl/sha.h>

#include <array>

namespace play {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        // High half first: 0xAF becomes "af".
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text;
}

}  // namespace play
