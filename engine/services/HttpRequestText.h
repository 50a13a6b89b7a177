#pragma once
// What every HTTP client reads the same way: a file:// address's path, a file's reply, a
// form's body, and the error of a reply over its limit. Addresses are parsed by libcurl's URL
// parser, in the browser too, so both clients read an address alike.

#include <cstddef>
#include <string>

#include "engine/services/Http.h"

namespace engine {

// The path a file:// URL names, decoded; empty when it is not one.
std::string FileUrlPath(const std::string& url);

// file:// is read here rather than by a transfer, which would block on a FIFO and read a
// device without end; the error names no path.
HttpResponse ReadFileUrl(const std::string& path, std::size_t maxBytes);

// application/x-www-form-urlencoded, fields in the given order.
std::string FormBody(const HttpRequest::Fields& fields);

// The error of a reply longer than maxBytes.
std::string ReplyTooLarge(std::size_t maxBytes);

}  // namespace engine
