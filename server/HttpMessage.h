#pragma once
// A request as the routes see it and the reply they give, free of the HTTP library's types.

#include <string>
#include <utility>
#include <vector>

#include "server/Validation.h"

namespace server {

struct HttpRequest {
    std::string method;         // "GET", "POST", ...
    std::string target;         // as received
    std::string path;           // the target's path, percent-decoded
    Fields fields;              // query fields, then the fields of a form body
    std::string authorization;  // the one Authorization header; empty when none or several
    std::string range;          // the Range header; empty when none
    std::string host;           // the Host header; empty when none
    std::string clientAddress;  // the peer's IP address
};

struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // further headers
};

}  // namespace server
