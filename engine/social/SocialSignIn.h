#pragma once
// The social account's SDK as the game sees it: start it, sign the player in with read
// permissions, ask the provider's graph about the signed-in player, sign out. Every callback
// runs on the main thread, from Poll.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SocialLoginResult {
    bool cancelled = false;  // the player refused or the sign-in was abandoned
    bool noBrowser = false;  // no browser could be opened to sign in
    std::string error = {};  // why it failed, for the log; empty on success
};

struct SocialGraphResult {
    std::string rawResult = {};  // the answer's text; empty when the request failed
    std::string error = {};      // why it failed, for the log
};

class SocialSignIn {
public:
    using InitDone = std::function<void()>;
    // Called with false while the provider's interface hides the game, true once it is back.
    using HideGame = std::function<void(bool isGameShown)>;
    using LoginDone = std::function<void(const SocialLoginResult&)>;
    using GraphDone = std::function<void(const SocialGraphResult&)>;

    virtual ~SocialSignIn() = default;

    // Starts the SDK; onInitComplete runs once it has tried (IsInitialized tells how it went).
    virtual void Init(InitDone onInitComplete, HideGame onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    // Tells the provider the application came to the front.
    virtual void ActivateApp() = 0;
    // The SDK holds an access token (kept across runs).
    virtual bool IsLoggedIn() const = 0;
    // The user id of the access token; empty when there is none.
    virtual std::string CurrentUserId() const = 0;
    // Signs in; a sign-in started while another is pending replaces it, whose callback never runs.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) = 0;
    // GET of the graph path ("me?fields=id,name") with the access token.
    virtual void GraphGet(const std::string& query, GraphDone done) = 0;
    // Forgets the access token.
    virtual void LogOut() = 0;
    // Delivers what arrived since the last call. Once per frame, on the main thread.
    virtual void Poll() = 0;
};

}  // namespace engine
