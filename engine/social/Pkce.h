#pragma once
// Proof Key for Code Exchange (RFC 7636): the secret verifier a sign-in keeps, the S256
// challenge it shows the provider, and the random state that ties a redirect to its sign-in.

#include <string>
#include <string_view>

namespace engine {

// 32 random bytes in unpadded base64url (43 characters); empty when the system has no
// randomness to give.
std::string NewPkceVerifier();
// BASE64URL(SHA-256(verifier)), unpadded.
std::string PkceChallenge(std::string_view verifier);
// 16 random bytes in unpadded base64url; empty when the system has no randomness to give.
std::string NewOAuthState();
// Unpadded base64url of the bytes.
std::string Base64Url(std::string_view bytes);

}  // namespace engine
