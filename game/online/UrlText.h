#pragma once
// Values as they go into a URL path or query.

#include <string>
#include <string_view>

class UrlText {
public:
    UrlText() = delete;

    // Every byte but letters, digits and "-._~" as %XX; digits stay as they are.
    static std::string Encode(std::string_view value);
};
