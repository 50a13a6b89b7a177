#pragma once
// The one log line written per request.

#include <string>
#include <string_view>

namespace server {

// The request target as it may be logged: in origin form (an absolute-form target loses its
// scheme and host), its path as routing reads it. The account login's password segment
// ("/user/{account}/{password}" however encoded, in any case, with dot segments) is cut off
// with the query; the values of "password" and of the sign-in provider's secrets ("code",
// "code_verifier", "state", "access_token", ...) are masked, and so are control bytes.
std::string RedactTarget(std::string_view target);
// "METHOD target status 1.234ms".
std::string RequestLine(std::string_view method, std::string_view target, int status, double milliseconds);

}  // namespace server
