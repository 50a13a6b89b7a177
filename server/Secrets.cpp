/*
 * Makes and checks the secrets of accounts, with OpenSSL doing the cryptography. RandomHex
 * supplies both tokens and salts, Stretch turns a password and its salt into a hash, and Hex gives
 * them all their text form. A failure in making a secret shows as an empty string, which a caller
 * must not store or hand out.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>

namespace server {

namespace {

constexpr int PasswordRounds = 20000;

std::string Hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: the byte 0x3f becomes "3f".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// The salt goes in as its hex text, not as the bytes behind it; checking must use the same form.
std::string Stretch(const std::string& password, const std::string& salt) {
    std::array<unsigned char, 32> out{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          PasswordRounds, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1) {
        return {};
    }
    return Hex(out.data(), out.size());
}

std::string RandomHex(size_t bytes) {
    std::array<unsigned char, 32> buffer{};
    // More than the buffer's 32 bytes is refused, not cut short.
    if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return {};
    return Hex(buffer.data(), bytes);
}

}  // namespace

std::string NewToken() {
    return RandomHex(32);
}

std::string HashToken(const std::string& token) {
    // Fetched once: the one-call SHA256() looks the algorithm up under a lock each time, which
    // costs more than hashing a token.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    if (sha256 == nullptr ||
        EVP_Digest(token.data(), token.size(), digest.data(), nullptr, sha256, nullptr) != 1)
        SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

std::string HashPassword(const std::string& password) {
    const std::string salt = RandomHex(16);
    const std::string hash = Stretch(password, salt);
    // Stretch can succeed with an empty salt, so both parts are tested.
    if (salt.empty() || hash.empty()) return {};
    return salt + "$" + hash;
}

bool CheckPassword(const std::string& password, const std::string& stored) {
    // The first "$" is the separator, as hex digits contain none.
    const size_t cut = stored.find('$');
    if (cut == std::string::npos) return false;
    const std::string expected = stored.substr(cut + 1);
    const std::string actual = Stretch(password, stored.substr(0, cut));
    // The lengths must agree first, since the comparison reads that many bytes of both; its time
    // does not depend on where they differ.
    return !actual.empty() && actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

bool CheckPasswordOfNoAccount(const std::string& password) {
    // A hash of a random text nobody knows, made once.
    static const std::string nobody = HashPassword(NewToken());
    CheckPassword(password, nobody);
    return false;
}

}  // namespace server
