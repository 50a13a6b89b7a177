#pragma once
// A social account button of the menus, in one of three roles chosen in the scene (the first
// true flag of UseLogIn, UseShare, UseInvite): signing in, which credits 200 coins and puts
// the player's picture and name ("img_profile_bg" beside the button) in the button's place;
// sharing and inviting, which only say in the log that they are not there.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Game_Facebook : public engine::Component {
public:
    static constexpr int LoginCoins = 200;

    bool UseLogIn = false;
    bool UseShare = false;
    bool UseInvite = false;

    // Reports true when the player is signed in; reports nothing otherwise.
    static void CheckStatue(const std::function<void(bool)>& result);

    void Start() override;
    void OnDestroy() override;
    // Binds the button's click to the role.
    void AddEvent();
    void LogIn();
    void Share();
    void Invite();

private:
    // The profile sibling shows the picture and name; the button hides. Main thread.
    void ShowProfile();
    void ShowAvatar();
    engine::GameObject* Profile() const;
    // Runs the action on the main thread while this component lives.
    void OnMainThread(std::function<void(Game_Facebook&)> action);

    std::vector<int> avatarListeners;  // ids in FBManager::refreshAvatar
};
