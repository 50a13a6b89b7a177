#pragma once
// Text as it travels in a URL, shared by the game, its sign-in and the server that must agree
// with them byte for byte.

#include <optional>
#include <string>
#include <string_view>

namespace fourbeat {

// Every byte outside the unreserved set of RFC 3986 (letters, digits, "-._~") as %XX.
std::string PercentEncode(std::string_view text);
// Unpadded base64url of the bytes.
std::string Base64Url(std::string_view bytes);
// The bytes of unpadded base64url text; none for any other character or a length no encoding gives.
std::optional<std::string> FromBase64Url(std::string_view text);
// The S256 challenge of a PKCE verifier (RFC 7636): BASE64URL(SHA-256(verifier)), unpadded.
std::string PkceChallenge(std::string_view verifier);

}  // namespace fourbeat
