#pragma once
// Scheme, host and port of an address, as libcurl reads it: the scheme's port when none is
// written, the host in lower case; none for what libcurl cannot parse.

#include <optional>
#include <string>
#include <string_view>

struct UrlOrigin {
    std::string scheme, host, port;
    bool operator==(const UrlOrigin&) const = default;
};

std::optional<UrlOrigin> OriginOf(std::string_view url);
