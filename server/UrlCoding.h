#pragma once
// Percent-decoding of request paths and of query and form fields. Routing and the request log
// both read names through these, so the log redacts exactly what the routes see.

#include <string>
#include <string_view>

#include "server/Validation.h"

namespace server {

// Every well-formed %XX decoded (and "+" read as a blank when plusIsBlank); anything else,
// "%u0070" included, is kept as it stands.
std::string PercentDecoded(std::string_view text, bool plusIsBlank);
// Decoded again and again until nothing is left to decode: what a server that decodes more
// than once could read.
std::string FullyDecoded(std::string_view text);
// The target in origin form ("/path?query"): an absolute-form target ("http://host:port/path")
// loses its scheme and authority, which go to authority when given; "" when it has no path.
std::string_view OriginForm(std::string_view target, std::string* authority = nullptr);
// The path with its "." and ".." segments resolved (RFC 3986, 5.2.4).
std::string WithoutDotSegments(std::string_view path);
// The path of an origin-form target as the routes see it: percent-decoded once, its dot
// segments resolved; "/" when empty.
std::string RoutedPath(std::string_view path);
// Adds the decoded name=value pairs of "a=1&b=2" (a name without "=" has an empty value).
void AddUrlEncodedFields(std::string_view text, Fields& fields);

}  // namespace server
