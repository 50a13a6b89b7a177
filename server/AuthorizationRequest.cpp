/*
 * Checks the values of a sign-in request before they are used. ReadAuthorizationRequest returns a
 * request when all its checks pass; the redirect must satisfy IsLoopbackRedirect or equal an entry
 * of the caller's list, which WebRedirects can build from a local address and further origins.
 * IsWebOrigin tests the form of such an origin. The functions share no state and report bad input
 * as false or nullopt.
 */
#include "server/AuthorizationRequest.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

bool IsUnreserved(char c) {
    // The cast matters: isalnum is undefined for negative values other than EOF, which bytes above
    // 127 become where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

bool IsUnreservedText(std::string_view text, size_t low, size_t high) {
    return text.size() >= low && text.size() <= high && std::all_of(text.begin(), text.end(), IsUnreserved);
}

bool IsLoopbackRedirect(std::string_view uri) {
    std::string_view rest;
    for (const std::string_view host : {"http://127.0.0.1:", "http://[::1]:"}) {
        if (uri.starts_with(host)) rest = uri.substr(host.size());
    }
    // Without a matching prefix rest is empty, so no slash is found and the address is refused.
    // With rest "8123/cb", slash is 4, the port 8123 and the path "/cb"; a "?" or "#" later fails
    // the character check.
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 5) return false;
    const auto port = ParseInteger(rest.substr(0, slash), 1, 65535);
    const std::string_view path = rest.substr(slash);
    return port && path.size() <= 128 &&
           std::all_of(path.begin(), path.end(), [](char c) { return IsUnreserved(c) || c == '/'; });
}

bool IsWebOrigin(std::string_view origin) {
    std::string_view rest;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (origin.starts_with(scheme)) rest = origin.substr(scheme.size());
    }
    std::string_view host = rest;
    std::string_view port;
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        // "[::1]:8480" gives host "::1" and port ":8480".
        host = rest.substr(1, close - 1);
        port = rest.substr(close + 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            })) {
            return false;
        }
    } else {
        const size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        port = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
        if (host.empty() || host.size() > 253 || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
            })) {
            return false;
        }
    }
    // port keeps its leading colon, so a lone ":" is too short, and other text right after a
    // closing bracket fails the port[0] test.
    return port.empty() || (port.size() >= 2 && port[0] == ':' && ParseInteger(port.substr(1), 1, 65535));
}

std::vector<std::string> WebRedirects(std::string_view localAddress,
                                      const std::vector<std::string>& origins) {
    std::vector<std::string> redirects;
    if (!localAddress.empty()) {
        redirects.push_back("http://" + std::string(localAddress) + "/play/");
        // The last colon is wanted, as an IPv6 address has its own: "[::1]:8480" is cut at index
        // 5, leaving host "[::1]".
        const size_t colon = localAddress.rfind(':');
        const std::string_view host = localAddress.substr(0, colon);
        if (colon != std::string_view::npos && (host.starts_with("127.") || host == "[::1]"))
            redirects.push_back("http://localhost" + std::string(localAddress.substr(colon)) + "/play/");
    }
    for (const std::string& origin : origins) redirects.push_back(origin + "/play/");
    return redirects;
}

std::optional<AuthorizationRequest> ReadAuthorizationRequest(const Fields& fields,
                                                             const std::vector<std::string>& webRedirects) {
    const auto text = [&fields](const char* name) { return SingleField(fields, name); };
    const std::string* type = text("response_type");
    const std::string* method = text("code_challenge_method");
    const std::string* client = text("client_id");
    const std::string* redirect = text("redirect_uri");
    const std::string* state = text("state");
    // An S256 challenge is a 32-byte digest in unpadded base64url, 43 characters, which is the
    // lower bound tested below.
    const std::string* challenge = text("code_challenge");
    // Unlike the other fields scope may be missing, so null does not refuse the request; repeats
    // are caught by the count below.
    const std::string* scope = text("scope");
    if (!type || *type != "code" || !method || *method != "S256" || !client || !IsIdentifier(*client) ||
        !redirect ||
        !(IsLoopbackRedirect(*redirect) ||
          std::find(webRedirects.begin(), webRedirects.end(), *redirect) != webRedirects.end()) ||
        !state || !IsUnreservedText(*state, 1, 256) || !challenge || !IsUnreservedText(*challenge, 43, 128)) {
        return std::nullopt;
    }
    // The only thing the provider can show is the public profile.
    if (fields.count("scope") > 1 || (scope && !scope->empty() && *scope != "public_profile"))
        return std::nullopt;
    return AuthorizationRequest{*client, *redirect, *state, *challenge, scope ? *scope : ""};
}

}  // namespace server
