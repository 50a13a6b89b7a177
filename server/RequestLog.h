#pragma once
// The one log line written per request.

#include <string>
#include <string_view>

namespace server {

// The request target as it may be logged: the account login's password segment
// ("/user/{account}/{password}") is cut off, the value of a "password" query parameter is
// masked, and so are control bytes.
std::string RedactTarget(std::string_view target);
// "METHOD target status 1.234ms".
std::string RequestLine(std::string_view method, std::string_view target, int status, double milliseconds);

}  // namespace server
