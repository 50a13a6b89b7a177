/*
 * Carries a sign-in from the SDK's dialog to a stored record and an avatar file. Login leads
 * through AuthCallback to getUserInfo, and the graph's answer ends in UserInfoArrived, which saves
 * the record, reports success and then sees to the picture; a failed answer ends in
 * UserInfoFailed. The stored key is set to "true" before the user is known, so signInAwaitsUser
 * and keyBeforeSignIn hold what is needed to undo it. SDK and download callbacks hold a weak
 * reference, as they may come after this component is gone.
 */
#include "game/toolkit/FBManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/Preferences.h"
#include "engine/social/SocialSignIn.h"
#include "game/common/EngineCalls.h"
#include "game/common/PersistentData.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/toolkit/FBGraphUser.h"
#include "game/toolkit/FileTool.h"

namespace TavrentTools {
namespace {

// Pictures come from the web only, never from a local file an answer names.
bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

// The stored sign-in is restored at once, without waiting for the SDK's own start to finish. A
// platform without the SDK still counts as initialised, so the warning comes once.
void FBManager::Init() {
    if (isInit) return;
    if (engine::SocialSignIn* sdk = Sdk()) {
        if (sdk->IsInitialized()) {
            sdk->ActivateApp();
        } else {
            const engine::Weak<FBManager> self(this);
            sdk->Init(
                [self] {
                    if (FBManager* alive = self.Get()) alive->InitCallback();
                },
                [self](bool shown) {
                    if (FBManager* alive = self.Get()) alive->OnHideUnity(shown);
                });
        }
    } else {
        engine::LogWarning("FBManager: the engine has no social sign-in; signing in fails this run");
    }
    isInit = true;
    if (IsLoggedIn()) {
        if (engine::Preferences* prefs = Prefs()) {
            userInfo.userId = prefs->GetString(IdKey);
            userInfo.name = prefs->GetString(NameKey);
            userInfo.avatarPatch = prefs->GetString(AvatarPathKey);
            userInfo.avatarUrl = prefs->GetString(AvatarUrlKey);
        }
        engine::Log("已经登陆了,读取本地数据");
        // Listeners added after Init miss this signal and have to ask GetAvatarSp themselves.
        if (refreshAvatar.ListenerCount() > 0) refreshAvatar.Invoke();
    } else {
        userInfo.avatarPatch = AvatarFolder();
        std::error_code error;
        // The folder name is empty when there is no data folder, and then nothing is created. A
        // failure to create it is ignored here; the folder is made again before a download.
        if (!userInfo.avatarPatch.empty()) std::filesystem::create_directories(userInfo.avatarPatch, error);
    }
    engine::Log("FacebookManager Init");
}

void FBManager::InitCallback() {
    engine::SocialSignIn* sdk = Sdk();
    if (sdk && sdk->IsInitialized())
        sdk->ActivateApp();
    else
        engine::LogError("Failed to Initialize the Facebook SDK");
}

void FBManager::OnHideUnity(bool isGameShown) {
    // Remembered so that a return to the front can tell a pause caused by the sign-in from an
    // ordinary one.
    hiddenBySignIn = !isGameShown;
    gameObject().GetEngine().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FBManager::Start() {
    engine::InputRouter* input = engine::InputRouter::Current();
    if (!input) return;
    returnListener = input->applicationPause.AddListener([this](bool paused) {
        // OnHideUnity(true) clears the flag and sets the time scale back to 1. Without the flag's
        // test, every return to the front would force the time scale to 1, even when something
        // else had stopped the game.
        if (!paused && hiddenBySignIn) OnHideUnity(true);
    });
}

void FBManager::OnDestroy() {
    if (engine::InputRouter* input = engine::InputRouter::Current())
        input->applicationPause.RemoveListener(returnListener);
}

bool FBManager::IsLoggedIn() const {
    const engine::Preferences* prefs = Prefs();
    // Only the exact text "true" counts; a missing preferences service reads as signed out.
    return prefs && prefs->GetString(IsLoggedInKey) == "true";
}

void FBManager::Login(std::function<void(bool)> result) {
    if (IsLoggedIn()) return;
    // Stored after the signed-in test, so a call that is turned away leaves the earlier callback
    // in place. A later accepted call replaces it: one result is reported, to the newest caller.
    loginEven = std::move(result);
    engine::SocialSignIn* sdk = Sdk();
    if (!sdk) {
        engine::LogError("login error no social sign-in on this platform");
        return ReportLogin(false);
    }
    if (sdk->IsLoggedIn()) return getUserInfo();
    const engine::Weak<FBManager> self(this);
    sdk->LogInWithReadPermissions({"public_profile"}, [self](const engine::SocialLoginResult& outcome) {
        if (FBManager* alive = self.Get()) alive->AuthCallback(outcome);
    });
}

void FBManager::AuthCallback(const engine::SocialLoginResult& result) {
    engine::SocialSignIn* sdk = Sdk();
    if (sdk && sdk->IsLoggedIn() && result.error.empty()) {
        userInfo.userId = sdk->CurrentUserId();
        if (engine::Preferences* prefs = Prefs()) {
            // Has to be read before "true" is written below, or the rollback would restore the new
            // value. An empty optional records that the key did not exist, which differs from a
            // stored "false".
            keyBeforeSignIn = prefs->HasKey(IsLoggedInKey) ? std::optional(prefs->GetString(IsLoggedInKey))
                                                           : std::optional<std::string>();
            signInAwaitsUser = true;
            prefs->SetString(IsLoggedInKey, "true");
        }
        return getUserInfo();
    }
    engine::LogError("login error " + result.error);
    // The game was frozen for the browser; the player is told why nothing opened.
    if (result.noBrowser) EngineCalls::ShowToast(NoBrowserToast);
    ReportLogin(false);
}

// Reached both after a fresh sign-in and straight from Login when the SDK already has a session.
// In the second case signInAwaitsUser is false, so a failure leaves the stored key alone.
void FBManager::getUserInfo() {
    engine::SocialSignIn* sdk = Sdk();
    if (!sdk) return UserInfoFailed();
    const engine::Weak<FBManager> self(this);
    sdk->GraphGet(UserInfoQuery, [self](const engine::SocialGraphResult& result) {
        if (FBManager* alive = self.Get()) alive->UserInfoArrived(result);
    });
}

void FBManager::UserInfoArrived(const engine::SocialGraphResult& result) {
    if (result.rawResult.empty()) {
        if (!result.error.empty())
            engine::LogWarning("FBManager: the user information did not come: " + result.error);
        return UserInfoFailed();
    }
    const auto user = ReadGraphUser(result.rawResult);
    if (!user) {
        engine::LogWarning("FBManager: the user information is not an object with a plain id and a name: " +
                           engine::JsonInput::CutText(result.rawResult));
        return UserInfoFailed();
    }
    userInfo.name = user->name;
    userInfo.userId = user->id;
    if (user->avatarUrl) userInfo.avatarUrl = *user->avatarUrl;
    const std::string folder = AvatarFolder();
    // The id becomes the file name: "123" gives "avatar/123.bytes" under the data folder. This is
    // why ReadGraphUser accepts only plain file names as ids; a slash in one would lead elsewhere.
    userInfo.avatarPatch = folder + userInfo.userId + ".bytes";
    engine::Log("userInfo.id=" + userInfo.userId);
    engine::Log("userInfo.name=" + userInfo.name);
    engine::Log("userInfo.avatarUrl=" + userInfo.avatarUrl);

    const engine::Preferences* prefs = Prefs();
    // Read before SaveUserInfo overwrites the key. Read afterwards it would equal the new address
    // every time, and a changed picture would never be fetched.
    const std::string remembered = prefs ? prefs->GetString(AvatarUrlKey) : std::string();
    // The user is known, so the stored "true" stands: a picture that fails later must not undo the
    // sign-in.
    signInAwaitsUser = false;
    SaveUserInfo();
    // Success is reported before the picture is there; refreshAvatar tells when to look for it.
    ReportLogin(true);

    std::error_code error;
    // The file is reused only if it exists and came from the same address. A file without a
    // matching address may be an older picture, and a matching address without a file has nothing
    // to show.
    if (std::filesystem::is_regular_file(userInfo.avatarPatch, error) && userInfo.avatarUrl == remembered) {
        refreshAvatar.Invoke();
        return;
    }
    if (!IsWebAddress(userInfo.avatarUrl)) {
        engine::LogWarning("FBManager: the picture address is not a web address; nothing downloaded");
        refreshAvatar.Invoke();
        return;
    }
    std::filesystem::create_directories(folder, error);
    const engine::Weak<FBManager> self(this);
    // The completion runs after a failed download too, so listeners of refreshAvatar must be ready
    // for a null from GetAvatarSp.
    StartRoutine(FileTool::DownLoadFile(userInfo.avatarUrl, userInfo.avatarPatch, [self] {
        if (FBManager* alive = self.Get()) alive->refreshAvatar.Invoke();
    }));
}

void FBManager::SaveUserInfo() {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    // Pointers into the record spare copying the strings; the table lives no longer than this
    // call.
    const std::pair<const char*, const std::string*> values[] = {{IdKey, &userInfo.userId},
                                                                 {NameKey, &userInfo.name},
                                                                 {AvatarPathKey, &userInfo.avatarPatch},
                                                                 {AvatarUrlKey, &userInfo.avatarUrl}};
    for (const auto& [key, value] : values) {
        if (prefs->GetString(key) != *value) prefs->SetString(key, *value);
    }
}

void FBManager::Logout() {
    // The key is cleared even where the platform has no SDK, since IsLoggedIn looks at nothing
    // else.
    if (engine::Preferences* prefs = Prefs()) prefs->SetString(IsLoggedInKey, "false");
    if (engine::SocialSignIn* sdk = Sdk()) sdk->LogOut();
}

std::shared_ptr<engine::Texture> FBManager::GetAvatarSp() const {
    std::error_code error;
    // While signed out avatarPatch may still be the folder itself; a folder is not a regular file,
    // so it gives null as well.
    if (userInfo.avatarPatch.empty() || !std::filesystem::is_regular_file(userInfo.avatarPatch, error))
        return nullptr;
    return FileTool::GetSprite2dFromFile(userInfo.avatarPatch);
}

void FBManager::UserInfoFailed() {
    // A sign-in whose user never came would leave "true" stored with an empty record, and a
    // player who could never sign in again: the key goes back to what it was.
    if (signInAwaitsUser) {
        signInAwaitsUser = false;
        if (engine::Preferences* prefs = Prefs()) {
            // No value means the key was absent before the sign-in, so it is deleted rather than
            // left with a made-up text.
            if (keyBeforeSignIn)
                prefs->SetString(IsLoggedInKey, *keyBeforeSignIn);
            else
                prefs->DeleteKey(IsLoggedInKey);
        }
    }
    ReportLogin(false);
}

void FBManager::ReportLogin(bool success) {
    // Login accepts an empty callback, and calling an empty std::function would throw.
    if (loginEven) loginEven(success);
}

engine::SocialSignIn* FBManager::Sdk() const {
    return engine::GetServices(gameObject().GetEngine()).social.get();
}

engine::Preferences* FBManager::Prefs() const {
    return engine::GetServices(gameObject().GetEngine()).preferences.get();
}

std::string FBManager::AvatarFolder() {
    const std::filesystem::path folder = PersistentData::File(ResourcePrefixes::Avatar);
    // The slash lets callers append a file name directly. Without a data folder the result stays
    // empty, as a bare "/" would name the root of the file system.
    return folder.empty() ? std::string() : folder.string() + "/";
}

}  // namespace TavrentTools
