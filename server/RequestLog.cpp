#include "server/RequestLog.h"

#include <cctype>
#include <cstdio>

namespace server {

std::string RedactTarget(std::string_view target) {
    constexpr std::string_view userPrefix = "/user/";
    std::string safe;
    if (target.starts_with(userPrefix)) {
        // The first segment is the account (or "msg", "register"); whatever follows it other
        // than a query may hold a password, encoded slashes included.
        size_t end = userPrefix.size();
        while (end < target.size() && (std::isalnum(static_cast<unsigned char>(target[end])) ||
                                       target[end] == '_' || target[end] == '.' || target[end] == '-')) {
            ++end;
        }
        if (end < target.size() && target[end] != '?') {
            safe = std::string(target.substr(0, end)) + "/-";
            return safe;
        }
    }
    safe.reserve(target.size());
    for (char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        safe += byte < 0x20 || byte >= 0x7f ? '?' : c;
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
