#include "server/RequestLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text with every %XX decoded, as the server reads a parameter's name.
std::string Decoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The query with the value of every "password" parameter replaced by "-": the server takes
// query parameters as form fields, so a client may put one there.
std::string MaskPasswords(std::string_view query) {
    std::string masked;
    for (size_t start = 0;;) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const std::string_view name = pair.substr(0, pair.find('='));
        masked += Decoded(name) == "password" ? std::string(name) + "=-" : std::string(pair);
        if (end == query.size()) return masked;
        masked += '&';
        start = end + 1;
    }
}

}  // namespace

std::string RedactTarget(std::string_view target) {
    constexpr std::string_view userPrefix = "/user/";
    if (target.starts_with(userPrefix)) {
        // The first segment is the account (or "msg", "register"); whatever follows it other
        // than a query may hold a password, encoded slashes included.
        size_t end = userPrefix.size();
        while (end < target.size() && (std::isalnum(static_cast<unsigned char>(target[end])) ||
                                       target[end] == '_' || target[end] == '.' || target[end] == '-')) {
            ++end;
        }
        if (end < target.size() && target[end] != '?') return std::string(target.substr(0, end)) + "/-";
    }
    const size_t query = target.find('?');
    std::string safe(target.substr(0, query));
    if (query != std::string_view::npos) safe += '?' + MaskPasswords(target.substr(query + 1));
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) c = '?';
    }
    return safe;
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
