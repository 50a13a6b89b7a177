/*
 * Decodes percent escapes and splits encoded query or form text into fields. AddUrlEncodedFields
 * cuts the raw text first and passes each name and value through PercentDecoded.
 */
#include "server/UrlCoding.h"

#include <algorithm>

namespace server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentDecoded(std::string_view text, bool plusIsBlank) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes first, so a cut-off escape such as "%4" at the end is copied
        // literally. Decoded output is not scanned again: "%2541" becomes "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else if (plusIsBlank && text[i] == '+') {
            decoded += ' ';
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

void AddUrlEncodedFields(std::string_view text, Fields& fields) {
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            const std::string_view name = pair.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
            // Decoding after the split keeps escaped separators as data: "a%26b=1" gives the name
            // "a&b". Repeated names are all kept, as Fields is a multimap.
            fields.emplace(PercentDecoded(name, true), PercentDecoded(value, true));
        }
        start = end + 1;
    }
}

}  // namespace server
