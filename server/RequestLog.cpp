#include "server/RequestLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "server/UrlCoding.h"

namespace server {

namespace {

// Control and non-ASCII bytes as "?", so that a target cannot forge log lines or colours.
std::string Printable(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) c = '?';
    }
    return text;
}

// The parameters whose values are secrets: passwords, and the sign-in provider's codes,
// verifiers, states and tokens.
bool IsSecretName(std::string_view name) {
    for (const std::string_view secret : {"password", "code", "code_verifier", "state", "access_token",
                                          "refresh_token", "client_secret", "token"}) {
        if (name == secret) return true;
    }
    return false;
}

// A secret's name once decoded, or a name that still holds an escape this server does not
// decode (such as "%u0070assword", which other servers read as "password").
bool MayNameSecret(std::string_view rawName) {
    const std::string name = PercentDecoded(rawName, true);
    return IsSecretName(name) || name.find('%') != std::string::npos;
}

// The query with the value of every such parameter replaced by "-": the server takes query
// parameters as form fields, so a client may put a secret there.
std::string MaskSecrets(std::string_view query) {
    std::string masked;
    for (size_t start = 0;;) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const std::string_view name = pair.substr(0, pair.find('='));
        masked += MayNameSecret(name) ? std::string(name) + "=-" : std::string(pair);
        if (end == query.size()) return masked;
        masked += '&';
        start = end + 1;
    }
}

// "user" in any case: the login's first segment, or a name close enough to it that a password
// may follow.
bool StartsWithUser(std::string_view segment) {
    constexpr std::string_view user = "user";
    return segment.size() >= user.size() &&
           std::equal(user.begin(), user.end(), segment.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::string RedactTarget(std::string_view target) {
    const std::string_view origin = OriginForm(target);
    const size_t query = origin.find('?');
    // The path as routing reads it.
    std::string safe = RoutedPath(origin.substr(0, query));
    // Judged once more as a server that decodes again and folds case would read it, so that no
    // encoding, case or dot segment of "/user/{account}/{password}" slips by: whatever follows
    // the account may be a password, and the query is dropped with it.
    const std::string judged = WithoutDotSegments(FullyDecoded(safe));
    const size_t first = judged.find_first_not_of('/');
    if (first != std::string::npos && StartsWithUser(std::string_view(judged).substr(first))) {
        const size_t account = judged.find('/', first);
        const size_t accountEnd = account == std::string::npos ? account : judged.find('/', account + 1);
        if (accountEnd != std::string::npos) return Printable(judged.substr(0, accountEnd) + "/-");
    }
    if (query != std::string_view::npos) safe += '?' + MaskSecrets(origin.substr(query + 1));
    return Printable(std::move(safe));
}

std::string RequestLine(std::string_view method, std::string_view target, int status, double milliseconds) {
    char timing[32];
    std::snprintf(timing, sizeof(timing), " %d %.3fms", status, milliseconds);
    std::string line(method);
    line += ' ';
    line += RedactTarget(target);
    line += timing;
    return line;
}

}  // namespace server
