#pragma once
// The provider's pages for the browser: the sign-in page (a server account's name and
// password, a new account, or no thanks) and the page of a refused request.

#include <string>
#include <string_view>

#include "server/AuthorizationRequest.h"

namespace server {

inline constexpr const char* HtmlType = "text/html; charset=utf-8";

// The sign-in page for the request, with a notice over the forms when not empty.
std::string SignInPage(const AuthorizationRequest& request, std::string_view notice);
// A page that only says what went wrong.
std::string MessagePage(std::string_view message);

}  // namespace server
