/*
 * Runs a Facebook account button from its click to the profile that replaces it. Start binds the
 * click to the role and, when a sign-in button finds the player already signed in, goes straight
 * to the profile. LogIn works in two stages: its callback credits the coins and publishes the
 * name, then posts the interface changes through OnMainThread. ShowAvatar runs once with the
 * profile and again on each avatar refresh after a sign-in made here. Work that may finish later
 * holds a weak reference, because the component can be destroyed in the meantime.
 */
#include "game/online/Game_Facebook.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/online/SignedInName.h"
#include "game/player/PlayerLocalData.h"
#include "game/toolkit/FBManager.h"

using TavrentTools::FBManager;

void Game_Facebook::CheckStatue(const std::function<void(bool)>& result) {
    const FBManager* manager = FBManager::GetInstance();
    if (manager && manager->IsLoggedIn() && result) result(true);
}

void Game_Facebook::Start() {
    if (UseLogIn) {
        // CheckStatue calls back before it returns, so capturing a bare this is enough here.
        CheckStatue([this](bool) {
            engine::Log("本地已经登陆Facebook\n请对界面做对应的改变");
            OnMainThread([](Game_Facebook& button) { button.ShowProfile(); });
        });
    }
    AddEvent();
}

void Game_Facebook::OnDestroy() {
    if (FBManager* manager = FBManager::GetInstance()) {
        // Each successful sign-in handled by this button stores one id, so there can be several to
        // remove.
        for (const int id : avatarListeners) manager->refreshAvatar.RemoveListener(id);
    }
    avatarListeners.clear();
}

void Game_Facebook::AddEvent() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener([self = engine::Weak<Game_Facebook>(this)] {
        Game_Facebook* alive = self.Get();
        if (!alive) return;
        // The flags are read at the click, not when the listener is added; with none set, a click
        // does nothing.
        if (alive->UseLogIn)
            alive->LogIn();
        else if (alive->UseShare)
            alive->Share();
        else if (alive->UseInvite)
            alive->Invite();
    });
}

void Game_Facebook::LogIn() {
    FBManager* manager = FBManager::GetInstance();
    if (!manager) {
        engine::Log("FB登陆失败\n请检查原因...");
        return;
    }
    manager->Login([self = engine::Weak<Game_Facebook>(this)](bool success) {
        if (!success) {
            engine::Log("FB登陆失败\n请检查原因...");
            return;
        }
        FBManager* fb = FBManager::GetInstance();
        if (!fb) return;
        const TavrentTools::FBUserInfo& info = fb->GetUserInfo();
        engine::Log("FB登陆成功");
        engine::Log("账号信息:\nName" + info.name + "\nUserId" + info.userId + "\nAvatarUrl" +
                    info.avatarUrl + "\nAvatgarPatch" + info.avatarPatch);
        // This runs before the check on self, so coins and name reach the player even if the
        // button was destroyed during the login. A balance of 350 becomes 550.
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + LoginCoins);
        EngineCalls::ShowToast("Get 200 Coins !");
        // Rankings show the signed-in name from now on, not the device's random one.
        SignedInName::Publish(info.name);
        Game_Facebook* alive = self.Get();
        if (!alive) return;
        alive->OnMainThread([](Game_Facebook& button) {
            if (engine::Text* coins = button.coins.Get())
                coins->text = std::to_string(PlayerLocalData::PlayerCoin());
            // The listener is added before ShowProfile reads the picture, so a refresh cannot slip
            // between the two unnoticed.
            if (FBManager* avatars = FBManager::GetInstance()) {
                button.avatarListeners.push_back(
                    avatars->refreshAvatar.AddListener([self = engine::Weak<Game_Facebook>(&button)] {
                        if (Game_Facebook* stillThere = self.Get())
                            stillThere->OnMainThread([](Game_Facebook& shown) { shown.ShowAvatar(); });
                    }));
            }
            button.ShowProfile();
        });
    });
}

void Game_Facebook::Share() {
    engine::LogWarning("需要填写对应的参数");
}

void Game_Facebook::Invite() {
    engine::LogWarning("该逻辑暂未编写");
}

void Game_Facebook::ShowProfile() {
    const FBManager* manager = FBManager::GetInstance();
    engine::GameObject* shown = Profile();
    // Checked before anything changes: without a profile to show, the button stays visible instead
    // of leaving an empty place.
    if (!manager || !shown) return;
    shown->SetActive(true);
    ShowAvatar();
    if (engine::Text* name = playerName.Get()) name->text = manager->GetUserInfo().name;
    gameObject().SetActive(false);
}

void Game_Facebook::ShowAvatar() {
    const FBManager* manager = FBManager::GetInstance();
    engine::Image* image = avatar.Get();
    if (!manager || !image) return;
    // Until the picture is there, the placeholder stays.
    if (auto picture = manager->GetAvatarSp()) image->sprite = std::move(picture);
}

engine::GameObject* Game_Facebook::Profile() const {
    engine::GameObject* shown = profile.Get();
    if (!shown) engine::LogWarning("Game_Facebook: no \"img_profile_bg\" beside the button");
    return shown;
}

// Posts the action and returns without waiting. Whether the component still lives is tested when
// the action runs, not when it is posted, and the action gets the live object as its argument so
// that it needs no captured this.
void Game_Facebook::OnMainThread(std::function<void(Game_Facebook&)> action) {
    gameObject().GetEngine().GetWorkQueue().Post(
        [self = engine::Weak<Game_Facebook>(this), action = std::move(action)] {
            if (Game_Facebook* alive = self.Get()) action(*alive);
        });
}
