#include "engine/social/Pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

namespace engine {
namespace {

template <std::size_t Count>
std::string RandomBase64Url() {
    std::array<unsigned char, Count> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return Base64Url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::string Base64Url(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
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
    if (held > 0) text += Alphabet[(bits << (6 - held)) & 63];
    return text;
}

std::string NewPkceVerifier() {
    return RandomBase64Url<32>();
}

std::string PkceChallenge(std::string_view verifier) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
    return Base64Url(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string NewOAuthState() {
    return RandomBase64Url<16>();
}

}  // namespace engine
