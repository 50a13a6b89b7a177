#pragma once
// The server as the game's social sign-in provider (OAuth 2.0 with PKCE for native clients):
// the sign-in page for a server account (returning to a native client's loopback address or to
// the browser build served here), single-use authorisation codes, the token endpoint,
// the graph's "me" for the bearer of a profile token, and the picture it draws for each user.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/AccountService.h"
#include "server/AuthorizationCodes.h"
#include "server/AuthorizationRequest.h"
#include "server/HttpMessage.h"
#include "server/TokenBook.h"
#include "server/UserDirectory.h"

namespace server {

class SocialProvider {
public:
    SocialProvider(AccountService& accounts, TokenBook& tokens, UserDirectory& users,
                   std::function<int64_t()> nowMs, int64_t tokenDays, SharedCodes* sharedCodes = nullptr,
                   std::optional<std::vector<std::string>> webOrigins = std::nullopt);

    // GET /oauth/authorize: the sign-in page for a well-formed request.
    HttpReply AuthorizePage(const HttpRequest& request);
    // POST /oauth/authorize: account and password (or cancel); on success the browser is sent
    // back to the client with a code. A wrong password is answered 401.
    HttpReply SignIn(const HttpRequest& request);
    // POST /oauth/register: account, user_name, password; a new account, signed in.
    HttpReply Register(const HttpRequest& request);
    // POST /oauth/token: grant_type, code, redirect_uri, client_id, code_verifier.
    HttpReply Token(const HttpRequest& request);
    // GET /graph/me?fields=id,name,picture{url} with the bearer token.
    HttpReply Me(const HttpRequest& request);
    // GET /graph/picture?id=N: the user's PNG.
    HttpReply Picture(const HttpRequest& request);

private:
    // The request's authorisation parameters, its redirect checked against the addresses it may use.
    std::optional<AuthorizationRequest> Read(const HttpRequest& request) const;
    // Sends the browser back to the client with a new code for the user.
    HttpReply Authorized(const AuthorizationRequest& request, int64_t userId, const std::string& address);

    AccountService& accounts;
    TokenBook& tokens;
    UserDirectory& users;
    AuthorizationCodes codes;
    int64_t tokenSeconds;
    // With a browser build served, the origins besides this server's own it is opened at.
    std::optional<std::vector<std::string>> webOrigins;
};

}  // namespace server
