#pragma once
// A request as the routes see it and the reply they give, free of the HTTP library's types.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/Validation.h"

namespace server {

struct HttpRequest {
    std::string method;          // "GET", "POST", ...
    std::string target;          // as received
    std::string path;            // the target's path, percent-decoded
    Fields fields;               // query fields, then the fields of a form body
    std::string authorization;   // the one Authorization header; empty when none or several
    std::string range;           // the Range header; empty when none
    std::string host;            // the Host header; empty when none
    std::string acceptEncoding;  // the Accept-Encoding header; empty when none
    std::string ifNoneMatch;     // the If-None-Match header; empty when none
    std::string clientAddress;   // the peer's IP address
    std::string localAddress;    // the address the connection reached, "127.0.0.1:8480" or "[::1]:8480"
};

struct HttpReply {
    HttpReply(int s = 200, std::string type = {}, std::string text = {},
              std::vector<std::pair<std::string, std::string>> more = {})
        : status(s), contentType(std::move(type)), body(std::move(text)), headers(std::move(more)) {}

    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // further headers
    std::shared_ptr<const std::string> sharedBody;  // in place of body: bytes kept elsewhere, sent uncopied
    std::filesystem::path file;                     // in place of body: sent as it is read from this file
};

}  // namespace server
