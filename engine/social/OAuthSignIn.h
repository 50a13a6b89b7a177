#pragma once
// The social SDK: OAuth 2.0 for native apps (RFC 8252) with PKCE (RFC 7636). A sign-in opens
// the system browser at the provider's authorisation page with a state and a code challenge,
// waits for the redirect on a loopback port (in the browser: at the game's own page), checks
// the state and trades the code and its verifier for an access token; graph requests carry
// that token. The token is kept in a file of its own, readable by its owner only, and never
// logged.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/SocialSignIn.h"
#ifdef __EMSCRIPTEN__
#include "engine/social/web/PageRedirect.h"
#else
#include "engine/social/LoopbackRedirect.h"
#endif

namespace engine {

class Device;
class HttpClient;
struct HttpResponse;
class Settings;

struct OAuthSettings {
    std::string providerUrl;          // the provider's base address, ending with "/"
    std::string clientId;             // how the game names itself to the provider
    std::filesystem::path tokenFile;  // where the access token is kept

    // "SocialProviderUrl" and "SocialClientId"; the token file "social_token.json" in dataFolder.
    static OAuthSettings FromSettings(const Settings& settings, const std::filesystem::path& dataFolder);
};

class OAuthSignIn : public SocialSignIn {
public:
    static constexpr double TimeoutSeconds = 30;  // token and graph requests
    static constexpr const char* RedirectPath = "/callback";

    // device opens the browser (none: every sign-in fails); both outlive this object.
    OAuthSignIn(OAuthSettings settings, HttpClient& http, Device* device);
    ~OAuthSignIn() override;

    void Init(InitDone onInitComplete, HideGame onHideGame) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;
    bool IsLoggedIn() const override { return !accessToken.empty(); }
    std::string CurrentUserId() const override { return userId; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) override;
    void GraphGet(const std::string& query, GraphDone done) override;
    void LogOut() override;
    void Poll() override;

private:
    // Where the provider sends the player back: a loopback port, or in the browser the page itself.
#ifdef __EMSCRIPTEN__
    using Redirect = PageRedirect;
#else
    using Redirect = LoopbackRedirect;
#endif

    void Redirected(const Redirect::Query& query);
    void Exchanged(unsigned attempt, const HttpResponse& response);
    // Ends the sign-in in progress: the game is shown again and its callback runs once.
    void Finish(SocialLoginResult result);
    void FailWithoutBrowser();
    void Forget();
    bool StoreToken() const;

    OAuthSettings settings;
    HttpClient& http;
    Device* device;
    bool initialized = false;
    InitDone initDone;  // set until Poll reports the start
    HideGame hideGame;
    bool hidden = false;      // the browser was opened and the game told it is hidden
    std::string accessToken;  // empty: signed out
    std::string userId;
    Redirect redirect;
    bool awaitingRedirect = false;
    std::string verifier;  // of the sign-in in progress
    std::string state;
    std::string redirectUri;
    LoginDone loginDone;
    unsigned attempt = 0;  // counts sign-ins, so that a replaced one's token reply is dropped
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace engine
