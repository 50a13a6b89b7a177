/*
 * Turns the raw fields of an authorisation request into a checked structure, or into nothing if a
 * single value is off. The two text checks below work on plain character sets and lengths and
 * decode nothing. A caller that gets a request back can therefore rely on the form of each value
 * in it.
 */
#include "server/AuthorizationRequest.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

bool IsUnreserved(char c) {
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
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
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 5) return false;
    const auto port = ParseInteger(rest.substr(0, slash), 1, 65535);
    const std::string_view path = rest.substr(slash);
    // Allowing only unreserved characters and slashes is what keeps out a query, a fragment and
    // percent escapes.
    return port && path.size() <= 128 &&
           std::all_of(path.begin(), path.end(), [](char c) { return IsUnreserved(c) || c == '/'; });
}

std::optional<AuthorizationRequest> ReadAuthorizationRequest(const Fields& fields) {
    const auto text = [&fields](const char* name) { return SingleField(fields, name); };
    const std::string* type = text("response_type");
    const std::string* method = text("code_challenge_method");
    const std::string* client = text("client_id");
    const std::string* redirect = text("redirect_uri");
    const std::string* state = text("state");
    const std::string* challenge = text("code_challenge");
    const std::string* scope = text("scope");
    if (!type || *type != "code" || !method || *method != "S256" || !client || !IsIdentifier(*client) ||
        !redirect || !IsLoopbackRedirect(*redirect) || !state || !IsUnreservedText(*state, 1, 256) ||
        !challenge || !IsUnreservedText(*challenge, 43, 128)) {
        return std::nullopt;
    }
    // The only thing the provider can show is the public profile.
    if (fields.count("scope") > 1 || (scope && !scope->empty() && *scope != "public_profile"))
        return std::nullopt;
    // An absent scope and an empty one both come out as "".
    return AuthorizationRequest{*client, *redirect, *state, *challenge, scope ? *scope : ""};
}

}  // namespace server
