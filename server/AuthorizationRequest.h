#pragma once
// The parameters of an authorisation request (RFC 6749 4.1.1 with PKCE, RFC 7636 4.3), as the
// sign-in page receives them and carries them through its forms.

#include <optional>
#include <string>
#include <string_view>

#include "server/Validation.h"

namespace server {

struct AuthorizationRequest {
    std::string clientId;
    std::string redirectUri;  // a loopback address of a native client (RFC 8252 7.3)
    std::string state;
    std::string codeChallenge;
    std::string scope;
};

// The request when response_type is "code", code_challenge_method "S256" and every value is
// well formed; nullopt otherwise.
std::optional<AuthorizationRequest> ReadAuthorizationRequest(const Fields& fields);
// "http://127.0.0.1:{port}/{path}" or "http://[::1]:{port}/{path}": no query, no fragment.
bool IsLoopbackRedirect(std::string_view uri);
// Characters of the unreserved set (letters, digits, "-._~"), low to high of them: states,
// code challenges and verifiers.
bool IsUnreservedText(std::string_view text, size_t low, size_t high);

}  // namespace server
