/*
 * Draws random bytes from OpenSSL and encodes them as text. A failed draw returns an empty string
 * instead of encoding the zeroed buffer, so callers must check for empty.
 */
#include "engine/social/Pkce.h"

#include <openssl/rand.h>

#include <array>

#include "common/UrlSafeText.h"

namespace engine {
namespace {

template <std::size_t Count>
std::string RandomBase64Url() {
    std::array<unsigned char, Count> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return fourbeat::Base64Url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::string NewPkceVerifier() {
    return RandomBase64Url<32>();
}

std::string NewOAuthState() {
    return RandomBase64Url<16>();
}

}  // namespace engine
