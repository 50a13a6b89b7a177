#pragma once
// The parameters of an authorisation request (RFC 6749 4.1.1 with PKCE, RFC 7636 4.3), as the
// sign-in page receives them and carries them through its forms.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Validation.h"

namespace server {

struct AuthorizationRequest {
    std::string clientId;
    std::string redirectUri;  // a loopback address of a native client (RFC 8252 7.3), or the
                              // browser build's own address on this server
    std::string state;
    std::string codeChallenge;
    std::string scope;
};

// The request when response_type is "code", code_challenge_method "S256" and every value is
// well formed, its redirect a loopback one or exactly one of webRedirects; nullopt otherwise.
std::optional<AuthorizationRequest> ReadAuthorizationRequest(
    const Fields& fields, const std::vector<std::string>& webRedirects = {});
// The addresses of the browser build a sign-in may return to: "/play/" at the address the
// request reached (localAddress, "127.0.0.1:8480"; also at "localhost" when that is a loopback
// one) and at each further origin. Never one the request names itself (its Host header).
std::vector<std::string> WebRedirects(std::string_view localAddress, const std::vector<std::string>& origins);
// "http://host" or "https://host", with ":port" or not, and nothing after: a name, an IPv4
// address or a bracketed IPv6 one.
bool IsWebOrigin(std::string_view origin);
// "http://127.0.0.1:{port}/{path}" or "http://[::1]:{port}/{path}": no query, no fragment.
bool IsLoopbackRedirect(std::string_view uri);
// Characters of the unreserved set (letters, digits, "-._~"), low to high of them: states,
// code challenges and verifiers.
bool IsUnreservedText(std::string_view text, size_t low, size_t high);

}  // namespace server
