// The social account's corner of the main scene's top bar, under the coins and stars: the
// sign-in button, and the player's picture and name that take its place once signed in.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/library/MainSceneParts.h"
#include "game/online/Game_Facebook.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

void MainScene::BuildSocialAccount(GameObject& topBar, const MainSceneParts& parts) {
    constexpr engine::Vec2 Place{360, -32};
    constexpr engine::Vec2 Size{300, 40};

    GameObject& button = Rect("btn_facebook", &topBar, {0, 0.5f}, Place, Size);
    Picture(button, {0.23f, 0.35f, 0.75f, 1});
    Clickable(button);
    auto& account = button.AddComponent<Game_Facebook>();
    account.UseLogIn = true;
    Label(Rect("Text", &button, {0.5f, 0.5f}, {-18, 0}, {240, 34}), "Sign in  +200", 24);
    Picture(Rect("icon", &button, {1, 0.5f}, {-30, 0}, {30, 30}), {1, 1, 1, 1}, "icon_coin").raycastTarget =
        false;

    GameObject& profile = Rect("img_profile_bg", &topBar, {0, 0.5f}, Place, Size);
    Picture(profile, {0.06f, 0.04f, 0.14f, 0.8f}).raycastTarget = false;
    // The placeholder until the picture has come.
    engine::Image& avatar =
        Picture(Rect("facebook_ava", &profile, {0, 0.5f}, {22, 0}, {36, 36}), {0.45f, 0.4f, 0.7f, 1});
    avatar.raycastTarget = false;
    engine::Text& name = Label(Rect("text_playname", &profile, {0, 0.5f}, {166, 0}, {244, 34}), "", 24);
    name.alignment = engine::TextAlignment::Left;
    profile.SetActive(false);
    account.profile = &profile;
    account.avatar = &avatar;
    account.playerName = &name;
    account.coins = parts.coins;
}
