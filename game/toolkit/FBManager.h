#pragma once
// The social account: signs the player in through the platform's social SDK, fetches id, name
// and picture address from its graph, keeps them in the preferences across runs and the
// picture as a file in "avatar/" of the data folder. Registered second by the bootstrap.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "game/contract/PreferenceKeys.h"
#include "game/toolkit/FBUserInfo.h"
#include "game/toolkit/Singleton.h"

namespace engine {
class Preferences;
class SocialSignIn;
class Texture;
struct SocialGraphResult;
struct SocialLoginResult;
}  // namespace engine

namespace TavrentTools {

class FBManager : public Singleton<FBManager> {
public:
    static constexpr const char* IsLoggedInKey = PreferenceKeys::FacebookIsLoggedIn;
    static constexpr const char* IdKey = PreferenceKeys::FacebookId;
    static constexpr const char* NameKey = PreferenceKeys::FacebookName;
    static constexpr const char* AvatarPathKey = PreferenceKeys::FacebookAvatarPath;
    static constexpr const char* AvatarUrlKey = PreferenceKeys::FacebookAvatarUrl;
    static constexpr const char* UserInfoQuery = "me?fields=id,name,picture{url}";
    static constexpr const char* NoBrowserToast = "No browser could be opened to sign in";

    engine::Signal<> refreshAvatar;       // the avatar file is ready to be shown
    bool isInit = false;                  // Init has run
    std::function<void(bool)> loginEven;  // the callback of the latest Login

    const FBUserInfo& GetUserInfo() const { return userInfo; }

    // Starts the SDK and restores a stored sign-in, once per run.
    void Init() override;
    // The game coming back to the front also ends a hiding the sign-in never ended (the
    // player closed the browser).
    void Start() override;
    void OnDestroy() override;
    // The stored key alone says "true"; the SDK is not asked.
    bool IsLoggedIn() const;
    // result(true) once the record is filled from the graph, result(false) on a failure;
    // nothing at all (and no callback) while signed in.
    void Login(std::function<void(bool)> result);
    // Stores "false"; the record, the other keys and the picture stay.
    void Logout();
    // The avatar file as a picture; null when it does not exist.
    std::shared_ptr<engine::Texture> GetAvatarSp() const;

    // ---- Steps and SDK callbacks
    void getUserInfo();
    // Writes each of the four values whose stored key differs.
    void SaveUserInfo();
    void AuthCallback(const engine::SocialLoginResult& result);
    void InitCallback();
    // The game stands still while the sign-in's browser hides it.
    void OnHideUnity(bool isGameShown);

private:
    void UserInfoArrived(const engine::SocialGraphResult& result);
    void UserInfoFailed();
    void ReportLogin(bool success);
    engine::SocialSignIn* Sdk() const;
    engine::Preferences* Prefs() const;
    // Data folder + "/avatar/".
    static std::string AvatarFolder();

    FBUserInfo userInfo;
    bool hiddenBySignIn = false;                 // the sign-in's browser hides the game
    bool signInAwaitsUser = false;               // "true" stored, the graph not yet answered
    std::optional<std::string> keyBeforeSignIn;  // the stored key before that, if any
    int returnListener = 0;                      // in the input's applicationPause
};

}  // namespace TavrentTools
