#pragma once
// A social account button of the menus, in one of three roles chosen in the scene (the first
// true flag of UseLogIn, UseShare, UseInvite): signing in, which credits 200 coins, makes the
// signed-in name the player's name on the game server and puts the player's picture and name
// ("img_profile_bg" beside the button) in the button's place;
// sharing and inviting, which only say in the log that they are not there.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Game_Facebook : public engine::Component {
public:
    static constexpr int LoginCoins = 200;

    bool UseLogIn = false;
    bool UseShare = false;
    bool UseInvite = false;

    // ---- The profile beside the button, from the scene's builder
    engine::ObjectHandle profile;           // "img_profile_bg"
    engine::Weak<engine::Image> avatar;     // "facebook_ava"
    engine::Weak<engine::Text> playerName;  // "text_playname"
    engine::Weak<engine::Text> coins;       // the top bar's "text_gold_num", shown after the credit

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
