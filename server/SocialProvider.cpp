/*
 * Answers an OAuth authorization code flow with PKCE and a small profile graph. The browser gets
 * the sign-in page and posts it to SignIn or Register; on success both end in Authorized, which
 * issues a code and redirects back to the client. Token trades that code and the matching verifier
 * for a profile token, which Me accepts in return for the profile and a picture address that
 * Picture serves. No session links the page to its post: the request is read and checked again
 * each time, and the issued code carries the user over to Token.
 */
#include "server/SocialProvider.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "common/UrlSafeText.h"
#include "server/ProfilePicture.h"
#include "server/Reply.h"
#include "server/Secrets.h"
#include "server/SignInPage.h"

namespace server {

namespace {

// Pages are not cached, framed or scripted.
HttpReply Html(int status, std::string body) {
    HttpReply reply{status, HtmlType, std::move(body), {}};
    // Form posts still work under this policy, because default-src does not govern form-action;
    // frame-ancestors has no such fallback either and so is named separately.
    reply.headers = {
        {"Cache-Control", "no-store"},
        {"X-Frame-Options", "DENY"},
        {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'"}};
    return reply;
}

HttpReply Json(int status, const nlohmann::ordered_json& body) {
    HttpReply reply{status, JsonType, body.dump(), {}};
    reply.headers = {{"Cache-Control", "no-store"}, {"Pragma", "no-cache"}};
    return reply;
}

// RFC 6749 5.2.
HttpReply TokenError(const char* error) {
    return Json(400, {{"error", error}});
}

HttpReply GraphError(std::string_view message) {
    HttpReply reply =
        Json(401, {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", 190}}}});
    // Appended, since assigning the list as Html does would drop the cache headers set by Json.
    reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// The redirect goes wherever redirectUri points, so the request must have come out of Read. The
// query is inserted as given and has to be encoded already, while state is the client's own text
// and is encoded here.
HttpReply BackToClient(const AuthorizationRequest& request, const std::string& query) {
    HttpReply reply{302, HtmlType, "", {}};
    reply.headers = {
        {"Location", request.redirectUri + "?" + query + "&state=" + fourbeat::PercentEncode(request.state)},
        {"Cache-Control", "no-store"}};
    return reply;
}

// The address this server was reached at, from the Host header when it is a plain one.
std::string OwnAddress(const HttpRequest& request) {
    const std::string& host = request.host;
    // The Host header is the client's text and ends up in the picture address, so a character such
    // as a slash or a blank makes the whole value give way to the loopback address.
    const bool plain =
        !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
                   c == '[' || c == ']';
        });
    return "http://" + (plain ? host : std::string("127.0.0.1"));
}

// The names in "id,name,picture{url}", sub-fields left out.
bool AsksFor(const std::string& fields, std::string_view name) {
    // For "id,picture{url,width}" the comma inside the braces is met at depth 1 and skipped, so
    // the names compared are id and picture. A brace left open hides its own name too, as no later
    // comma is at depth 0.
    size_t depth = 0;
    std::string current;
    for (size_t i = 0; i <= fields.size(); ++i) {
        // One step past the end acts as a comma, so that the last name is compared as well.
        const char c = i < fields.size() ? fields[i] : ',';
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            if (current == name) return true;
            current.clear();
        } else if (depth == 0 && c != '}') {
            current += c;
        }
    }
    return false;
}

}  // namespace

// Days become the seconds that Token reports as expires_in: 90 give 7,776,000.
SocialProvider::SocialProvider(AccountService& a, TokenBook& t, UserDirectory& u,
                               std::function<int64_t()> nowMs, int64_t tokenDays, SharedCodes* sharedCodes,
                               std::optional<std::vector<std::string>> origins)
    : accounts(a),
      tokens(t),
      users(u),
      codes(std::move(nowMs), sharedCodes),
      tokenSeconds(tokenDays * 86'400),
      webOrigins(std::move(origins)) {}

std::optional<AuthorizationRequest> SocialProvider::Read(const HttpRequest& request) const {
    // Without a list web redirects are left out; an empty list still goes through WebRedirects
    // with the local address.
    if (!webOrigins) return ReadAuthorizationRequest(request.fields);
    return ReadAuthorizationRequest(request.fields, WebRedirects(request.localAddress, *webOrigins));
}

HttpReply SocialProvider::AuthorizePage(const HttpRequest& request) {
    const auto authorization = Read(request);
    // Answered with a page, since there is no checked address to redirect to.
    if (!authorization) return Html(400, MessagePage("This sign-in request is not valid."));
    return Html(200, SignInPage(*authorization, ""));
}

HttpReply SocialProvider::SignIn(const HttpRequest& request) {
    const auto authorization = Read(request);
    if (!authorization) return Html(400, MessagePage("This sign-in request is not valid."));
    if (SingleField(request.fields, "cancel")) return BackToClient(*authorization, "error=access_denied");
    const std::string* account = SingleField(request.fields, "account");
    const std::string* password = SingleField(request.fields, "password");
    // A missing field and a refused password both end in nullopt, so the page shows one message
    // that does not tell whether the account exists.
    const auto userId = account && password ? accounts.PasswordUser(*account, *password) : std::nullopt;
    if (!userId) return Html(401, SignInPage(*authorization, "Wrong account name or password."));
    return Authorized(*authorization, *userId, request.clientAddress);
}

HttpReply SocialProvider::Register(const HttpRequest& request) {
    const auto authorization = Read(request);
    if (!authorization) return Html(400, MessagePage("This sign-in request is not valid."));
    Fields account;
    // Copies just these names, so nothing else in the post reaches accounts.Register. A missing
    // one is left out for Register to judge.
    for (const char* name : {"account", "password", "user_name"}) {
        if (const std::string* value = SingleField(request.fields, name)) account.emplace(name, *value);
    }
    account.emplace("avatar", "");
    int64_t userId = 0;
    const Reply made = accounts.Register(account, &userId);
    if (made.status == 409) return Html(409, SignInPage(*authorization, "That account name is taken."));
    if (made.status == 400) {
        return Html(400, SignInPage(*authorization,
                                    "An account name is 3 to 32 letters, digits or _; a shown name 1 to 32 "
                                    "letters; a password 6 to 64 characters without blanks or /."));
    }
    // userId is used only past this check; before it the value may still be the initial 0.
    if (made.status != 200)
        return Html(made.status, MessagePage("The account could not be made; try again."));
    return Authorized(*authorization, userId, request.clientAddress);
}

HttpReply SocialProvider::Authorized(const AuthorizationRequest& request, int64_t userId,
                                     const std::string& address) {
    const std::string code =
        codes.Issue({userId, request.clientId, request.redirectUri, request.codeChallenge}, address);
    if (code.empty()) return Html(503, MessagePage("The server is busy; try again."));
    return BackToClient(request, "code=" + code);
}

HttpReply SocialProvider::Token(const HttpRequest& request) {
    const auto field = [&request](const char* name) { return SingleField(request.fields, name); };
    const std::string* type = field("grant_type");
    const std::string* code = field("code");
    const std::string* redirect = field("redirect_uri");
    const std::string* client = field("client_id");
    const std::string* verifier = field("code_verifier");
    // Both checks come before Redeem, so a request lacking a field or naming another grant type
    // leaves its code unspent.
    if (!type || !code || !redirect || !client || !verifier) return TokenError("invalid_request");
    if (*type != "authorization_code") return TokenError("unsupported_grant_type");
    // The code is spent by this request, whatever else is wrong with it.
    const auto grant = codes.Redeem(*code);
    if (!grant || grant->clientId != *client || grant->redirectUri != *redirect ||
        !IsUnreservedText(*verifier, 43, 128)) {
        return TokenError("invalid_grant");
    }
    const std::string challenge = fourbeat::PkceChallenge(*verifier);
    // The sizes must match first because the comparison reads challenge.size() bytes from both
    // sides. CRYPTO_memcmp takes the same time wherever the bytes differ.
    if (challenge.size() != grant->codeChallenge.size() ||
        CRYPTO_memcmp(challenge.data(), grant->codeChallenge.data(), challenge.size()) != 0) {
        return TokenError("invalid_grant");
    }
    const std::string token = tokens.IssueProfileToken(grant->userId);
    // The code is already spent here, so the client has to start again from the sign-in page.
    if (token.empty()) return Json(500, {{"error", "server_error"}});
    nlohmann::ordered_json answer;
    answer["access_token"] = token;
    answer["token_type"] = "bearer";
    answer["expires_in"] = tokenSeconds;
    // Sent as text, the id keeps all its digits in clients that read JSON numbers as doubles,
    // exact only up to 2^53.
    answer["user_id"] = std::to_string(grant->userId);
    return Json(200, answer);
}

HttpReply SocialProvider::Me(const HttpRequest& request) {
    constexpr std::string_view prefix = "Bearer ";
    if (!std::string_view(request.authorization).starts_with(prefix))
        return GraphError("An access token is required.");
    const auto userId = tokens.ProfileTokenUser(request.authorization.substr(prefix.size()));
    UserProfile profile;
    // A valid token whose user is not in the directory gets the same answer as an unknown token.
    if (!userId || !users.Find(*userId, profile)) return GraphError("The access token is not valid.");
    const std::string* asked = SingleField(request.fields, "fields");
    const std::string fields = asked ? *asked : "id,name";
    nlohmann::ordered_json me;
    me["id"] = std::to_string(*userId);
    if (AsksFor(fields, "name")) me["name"] = profile.userName;
    if (AsksFor(fields, "picture")) {
        // The version is worked out from the id and the shown name, the same inputs as the
        // drawing, so a rename can lead to a new address while the old picture is still cached.
        // Picture itself does not read v.
        me["picture"]["data"]["url"] = OwnAddress(request) + "/graph/picture?id=" + std::to_string(*userId) +
                                       "&v=" + ProfilePictureVersion(*userId, profile.userName);
    }
    return Json(200, me);
}

HttpReply SocialProvider::Picture(const HttpRequest& request) {
    const auto userId = UserIdField(request.fields, "id");
    UserProfile profile;
    if (!userId || !users.Find(*userId, profile)) return ToHttp(Failure(404, "not found"));
    HttpReply reply{200, "image/png", DrawProfilePicture(*userId, profile.userName), {}};
    // Needs no token and is the same for all callers, so shared caches may keep it, for one day.
    reply.headers = {{"Cache-Control", "public, max-age=86400"}};
    return reply;
}

}  // namespace server
