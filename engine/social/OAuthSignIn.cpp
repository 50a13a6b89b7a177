/*
 * Carries a sign-in from the browser page to a stored access token, and sends graph requests with
 * it. LogInWithReadPermissions starts the redirect listener and opens the browser, Poll notices
 * the redirect, Redirected trades its code for a token, and Exchanged keeps that token; success
 * and failure alike end in Finish. Poll must be called regularly, because the start report and the
 * redirect are delivered there. Replies that arrive late are sorted out by the attempt number and
 * the alive guard.
 */
#include "engine/social/OAuthSignIn.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "common/UrlSafeText.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Settings.h"
#include "engine/social/AccessToken.h"
#include "engine/social/Pkce.h"

namespace engine {
namespace {

bool IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// The query's values percent-encoded ("me?fields=id,name,picture{url}"), names kept.
std::string EncodedQuery(std::string_view query) {
    const std::size_t question = query.find('?');
    std::string out(query.substr(0, question));
    if (question == std::string_view::npos) return out;
    out += '?';
    // Values are decoded first, so text that is already encoded is not encoded twice. The pairs
    // come from a map: they go out sorted by name, with a repeated name sent once.
    for (const auto& [name, value] : ParseQuery(query.substr(question + 1))) {
        if (out.back() != '?') out += '&';
        out += fourbeat::PercentEncode(name) + "=" + fourbeat::PercentEncode(value);
    }
    return out;
}

// The "error" (and "error_description") of a provider's answer, for the log.
std::string ProviderError(const HttpResponse& response) {
    const nlohmann::json answer = JsonInput::Parse(response.body);
    std::string text = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    // A body that is not a JSON object, or whose "error" is not text, adds nothing, and the status
    // or transfer error stands alone.
    if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
        text += ": " + JsonInput::CutText(answer["error"].get<std::string>());
        if (answer.contains("error_description") && answer["error_description"].is_string())
            text += " (" + JsonInput::CutText(answer["error_description"].get<std::string>()) + ")";
    }
    return text;
}

}  // namespace

OAuthSettings OAuthSettings::FromSettings(const Settings& values, const std::filesystem::path& dataFolder) {
    OAuthSettings settings;
    settings.providerUrl = values.GetString("SocialProviderUrl", "http://127.0.0.1:8480/");
    // Paths such as "oauth/token" are appended directly, so the address has to end with a slash.
    if (!settings.providerUrl.empty() && settings.providerUrl.back() != '/') settings.providerUrl += '/';
    settings.clientId = values.GetString("SocialClientId", "fourbeat-desktop");
    settings.tokenFile = dataFolder / "social_token.json";
    return settings;
}

OAuthSignIn::OAuthSignIn(OAuthSettings values, HttpClient& client, Device* opener)
    : settings(std::move(values)), http(client), device(opener) {
    std::error_code missing;
    // A missing file is the ordinary signed-out state and gives no warning. The error_code form
    // keeps a file system error from throwing.
    if (!std::filesystem::exists(settings.tokenFile, missing)) return;
    // A token with its user id and quoting fits in twice the token's own limit.
    const std::optional<std::string> text = ReadRegularFile(settings.tokenFile, 2 * MaxTokenBytes);
    if (const auto stored = text ? ReadStoredToken(*text) : std::nullopt) {
        accessToken = stored->token;
        userId = stored->userId;
    } else {
        LogWarning("sign-in: the kept access token is unreadable; signed out");
    }
}

OAuthSignIn::~OAuthSignIn() {
    // Replies still under way need no cancelling here: alive goes with this object, and their
    // callbacks then find the guard expired and return.
    redirect.Stop();
}

void OAuthSignIn::Init(InitDone onInitComplete, HideGame onHideGame) {
    hideGame = std::move(onHideGame);
    initialized = IsWebAddress(settings.providerUrl) && !settings.clientId.empty();
    if (!initialized)
        LogError("sign-in: SocialProviderUrl is not an http(s) address, or SocialClientId is empty");
    // The callback runs from the next Poll even when the settings were refused, so it does not
    // mean success; IsInitialized tells that.
    initDone = onInitComplete ? std::move(onInitComplete) : [] {};
}

void OAuthSignIn::ActivateApp() {
    Log("sign-in: application activated");
}

// Early failures call Finish directly, so done may run before this method returns.
void OAuthSignIn::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    // A sign-in still waiting is replaced: its callback never runs.
    redirect.Stop();
    awaitingRedirect = false;
    // Makes a token reply of the replaced sign-in recognisable: Exchanged drops one whose number
    // is no longer current.
    ++attempt;
    loginDone = std::move(done);
    if (!initialized) return Finish({.error = "the SDK is not initialised"});
    if (!device) return Finish({.error = "no browser to sign in with"});
    verifier = NewPkceVerifier();
    state = NewOAuthState();
    if (verifier.empty() || state.empty()) return Finish({.error = "no randomness for the sign-in"});
    // Has to listen before the browser opens, and before the address is built, since the redirect
    // address contains the port chosen here.
    if (!redirect.Start(RedirectPath, state)) return Finish({.error = "cannot listen for the redirect"});
    redirectUri = redirect.RedirectUri();
    awaitingRedirect = true;
    std::string scope;
    // Permissions are joined by blanks: "email" and "friends" give "email friends".
    for (const std::string& permission : permissions) scope += (scope.empty() ? "" : " ") + permission;
    // Carries only the challenge derived from the verifier. The verifier itself goes out later
    // with the token request, which lets the provider check that both come from the same client.
    const std::string url =
        settings.providerUrl +
        "oauth/authorize?response_type=code&client_id=" + fourbeat::PercentEncode(settings.clientId) +
        "&redirect_uri=" + fourbeat::PercentEncode(redirectUri) + "&scope=" + fourbeat::PercentEncode(scope) +
        "&state=" + fourbeat::PercentEncode(state) +
        "&code_challenge=" + fourbeat::PercentEncode(fourbeat::PkceChallenge(verifier)) +
        "&code_challenge_method=S256";
    // Tells Finish to show the game again; failures before this point leave the game's visibility
    // alone.
    hidden = true;
    if (hideGame) hideGame(false);
    device->OpenUrl(url);
    // Nothing would bring the game back: no browser, no redirect.
    if (device->TakeOpenFailure()) FailWithoutBrowser();
}

void OAuthSignIn::FailWithoutBrowser() {
    awaitingRedirect = false;
    redirect.Stop();
    Finish({.noBrowser = true, .error = "no browser could be opened"});
}

void OAuthSignIn::Poll() {
    if (auto done = std::move(initDone)) {
        // A moved-from function has no defined content, so it is emptied explicitly. Doing so
        // before the call lets the callback call Init again without losing the new callback.
        initDone = nullptr;
        done();
    }
    if (!awaitingRedirect) return;
    // Asked again here because a device may learn only after OpenUrl has returned that no browser
    // opened.
    if (device && device->TakeOpenFailure()) return FailWithoutBrowser();
    if (const auto query = redirect.Take()) {
        awaitingRedirect = false;
        // Before Redirected, which may run the caller's callback: if that starts a new sign-in,
        // stopping afterwards would end the new listener.
        redirect.Stop();
        Redirected(*query);
    }
}

void OAuthSignIn::Redirected(const Redirect::Query& query) {
    // Gives an empty text for a missing name, so absent and empty parameters are treated alike
    // below.
    const auto value = [&query](const char* name) {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    };
    // A redirect that does not carry this sign-in's state was not asked for by it.
    if (value("state") != state) return Finish({.error = "the redirect's state does not match the sign-in"});
    if (!value("error").empty()) {
        const std::string error = JsonInput::CutText(value("error"));
        // "access_denied" is what OAuth sends when the player declines, so it is reported as
        // cancelled; other errors are plain failures.
        return Finish({.cancelled = error == "access_denied", .error = error});
    }
    if (value("code").empty()) return Finish({.error = "the redirect carries no code"});
    HttpRequest exchange;
    exchange.method = HttpRequest::Method::Post;
    exchange.url = settings.providerUrl + "oauth/token";
    // OAuth requires the same redirect address here as in the authorisation request, which is why
    // it was kept in redirectUri.
    exchange.form = {{"grant_type", "authorization_code"},
                     {"code", value("code")},
                     {"redirect_uri", redirectUri},
                     {"client_id", settings.clientId},
                     {"code_verifier", verifier}};
    exchange.timeoutSeconds = TimeoutSeconds;
    // The guard is tested before anything else because this may be gone when the reply comes; the
    // number is a copy, fixed at the time of sending.
    http.Send(std::move(exchange),
              [this, ours = attempt, guard = std::weak_ptr<bool>(alive)](const HttpResponse& response) {
                  if (guard.lock()) Exchanged(ours, response);
              });
}

void OAuthSignIn::Exchanged(unsigned ours, const HttpResponse& response) {
    // Returns without Finish, which would otherwise end the newer sign-in and use up its callback.
    if (ours != attempt) return;
    if (!response.Ok()) return Finish({.error = "the token request failed: " + ProviderError(response)});
    const auto answer = ReadTokenAnswer(response.body);
    if (!answer) return Finish({.error = "the token answer is not a bearer token with a user id"});
    accessToken = answer->token;
    userId = answer->userId;
    // A failed write does not fail the sign-in: the token is already in memory and serves until
    // the program ends.
    if (!StoreToken()) LogWarning("sign-in: the access token could not be kept; it lasts for this run");
    Finish({});
}

// Clears the verifier and state so that they serve one sign-in only, and shows the game before the
// caller hears the result.
void OAuthSignIn::Finish(SocialLoginResult result) {
    verifier.clear();
    state.clear();
    if (hidden && hideGame) hideGame(true);
    hidden = false;
    if (auto done = std::move(loginDone)) {
        // Emptied before the call, so a callback that starts another sign-in keeps the one it has
        // just set.
        loginDone = nullptr;
        done(result);
    }
}

// Signed out, done runs at once inside this call; otherwise it runs when the reply arrives, and
// not at all if this object is gone by then.
void OAuthSignIn::GraphGet(const std::string& query, GraphDone done) {
    if (accessToken.empty()) {
        if (done) done({.error = "not signed in"});
        return;
    }
    HttpRequest request;
    request.url = settings.providerUrl + "graph/" + EncodedQuery(query);
    request.headers = {{"Authorization", "Bearer " + accessToken}};
    request.timeoutSeconds = TimeoutSeconds;
    http.Send(std::move(request), [this, done = std::move(done),
                                   guard = std::weak_ptr<bool>(alive)](const HttpResponse& response) {
        if (!guard.lock()) return;
        // A token the provider no longer takes is dropped, so that the next sign-in asks again.
        if (response.status == 401) Forget();
        // Checked only now, so that a 401 signs out even when nobody asked for the result.
        if (!done) return;
        if (response.Ok()) return done({.rawResult = response.body});
        done({.error = ProviderError(response)});
    });
}

void OAuthSignIn::LogOut() {
    Forget();
}

// Memory is cleared first, so the player is signed out for this run even if the file cannot be
// removed. A missing file is no error, so calling it again is harmless.
void OAuthSignIn::Forget() {
    accessToken.clear();
    userId.clear();
    std::error_code error;
    std::filesystem::remove(settings.tokenFile, error);
}

bool OAuthSignIn::StoreToken() const {
    // Written whole to a fresh file of the owner's only, then moved over the old one.
    return ReplaceFile(settings.tokenFile, StoredTokenText({accessToken, userId}));
}

}  // namespace engine
