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
// Adds the decoded name=value pairs of "a=1&b=2" (a name without "=" has an empty value).
void AddUrlEncodedFields(std::string_view text, Fields& fields);

}  // namespace server
