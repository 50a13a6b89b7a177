#pragma once
// Proof Key for Code Exchange (RFC 7636): the secret verifier a sign-in keeps and the random
// state that ties a redirect to its sign-in (the challenge is in common/UrlSafeText.h).

#include <string>
#include <string_view>

namespace engine {

// 32 random bytes in unpadded base64url (43 characters); empty when the system has no
// randomness to give.
std::string NewPkceVerifier();
// 16 random bytes in unpadded base64url; empty when the system has no randomness to give.
std::string NewOAuthState();

}  // namespace engine
