/*
 * Splits and decodes the parts of a request target. OriginForm first strips any scheme and
 * authority, RoutedPath then decodes the path once and resolves its dot segments, and
 * AddUrlEncodedFields splits a query or form body into fields. FullyDecoded goes further than the
 * routes do, decoding until the text stops changing.
 */
#include "server/UrlCoding.h"

#include <algorithm>
#include <cctype>
#include <vector>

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
        // Both digits must lie inside the text, so a "%" or "%4" at the end is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits just used. What they decode to is not looked at again, so
            // "%2541" becomes "%41" and not "A".
            i += 2;
        } else if (plusIsBlank && text[i] == '+') {
            decoded += ' ';
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string FullyDecoded(std::string_view text) {
    std::string decoded(text);
    // Each round that changes anything shortens the text, so this ends.
    for (std::string next = PercentDecoded(decoded, false); next != decoded;
         next = PercentDecoded(decoded, false))
        decoded = std::move(next);
    return decoded;
}

std::string_view OriginForm(std::string_view target, std::string* authority) {
    if (target.starts_with('/')) return target;
    const size_t scheme = target.find("://");
    const bool absolute = scheme != std::string_view::npos && scheme > 0 &&
                          std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(scheme),
                                      [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!absolute) return target;
    const size_t start = scheme + 3;
    const size_t path = std::min(target.find_first_of("/?", start), target.size());
    if (authority) *authority = std::string(target.substr(start, path - start));
    // "http://host?x" asks for "/?x"; the caller sees it as a path-less "?x".
    return target.substr(path);
}

// Walks the segments and keeps a stack of them: ".." drops the last one kept, and does nothing at
// the top, so the result cannot climb above the root. "/a/./b/../c" becomes "/a/c". Empty segments
// are kept, so "//a" stays "//a".
std::string WithoutDotSegments(std::string_view path) {
    std::vector<std::string_view> kept;
    bool endsInSlash = false;
    // The bound includes path.size() so that a trailing slash yields a last empty segment, which
    // puts the slash back when joined.
    for (size_t start = path.starts_with('/') ? 1 : 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        endsInSlash = segment == "." || segment == "..";
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (segment != ".") {
            kept.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved = path.starts_with('/') ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) resolved += '/';
        resolved += kept[i];
    }
    // A path that ends in a dot segment names a folder: "/a/b/.." becomes "/a/".
    if (endsInSlash && !resolved.ends_with('/')) resolved += '/';
    return resolved;
}

std::string RoutedPath(std::string_view path) {
    if (path.empty()) return "/";
    // Decoding comes first, so that "/a/%2e%2e/b" is resolved to "/b" like its plain spelling.
    return WithoutDotSegments(PercentDecoded(path, false));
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
            // Names and values are decoded only after the split, so an encoded "&" or "=" stays
            // part of its value. The first "=" divides the pair: "a=b=c" gives "b=c".
            fields.emplace(PercentDecoded(name, true), PercentDecoded(value, true));
        }
        start = end + 1;
    }
}

}  // namespace server
