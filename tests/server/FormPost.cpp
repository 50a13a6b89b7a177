/*
 * Posts an already encoded form, with a bearer token if one is given, and returns the body alone:
 * the status is dropped.
 */
#include "tests/server/FormPost.h"

namespace server_test {

std::string Form(httplib::Client& client, const std::string& path, const std::string& form,
                 const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto res = client.Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
    return res ? res->body : std::string();
}

}  // namespace server_test
