#pragma once
// A URL-encoded form POST as the game sends it, with the write token when one is given.

#include <httplib.h>

#include <string>

namespace server_test {

// The reply's body; empty when no reply came.
std::string Form(httplib::Client& client, const std::string& path, const std::string& form,
                 const std::string& token = "");

}  // namespace server_test
