#pragma once
// "MainScene": the menu between plays, a portrait screen laid out in 720 x 1280 units
// (the "Canvas" is scaled to the 1080 x 1920 layout). The top bar shows energy with its
// recovery timer, coins and stars; the song page has four tabs, a search field or the
// difficulty bar, and the song list; the bottom navigation switches between the songs,
// the new songs and the collection of music packs; the unlock, ranking, energy, settings
// and pack layers open over it. The social account's sign-in (then the player's profile)
// sits on the top bar.

#include "game/contract/SceneNames.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class ColletionPanel;
class MainSceneButtonController;
struct MainSceneParts;

class MainScene {
public:
    MainScene() = delete;

    static constexpr const char* Name = SceneNames::Main;

    static void Register(engine::Engine& engine);
    static void Build();

    // ---- Parts of the layout, in MainSceneLayers.cpp and MainSceneCells.cpp
    // Gives the menu the ranking layer it built.
    static void BuildLayers(engine::GameObject& canvas, MainSceneButtonController& menu,
                            MainSceneParts& parts);
    // Gives a controller the pictures of the ranking layer's own row.
    static void RankPictures(MainSceneButtonController& menu);
    // The sign-in button and the profile that replaces it, on the top bar.
    static void BuildSocialAccount(engine::GameObject& topBar, const MainSceneParts& parts);
    // The song list's cell, whose ranking button opens the menu's ranking layer, and the
    // unlock announcement's cell.
    static engine::GameObject& SongCell(const MainSceneButtonController& menu);
    static engine::GameObject& UnlockCell();
    // The collection page (MainSceneCollection.cpp) and the song row of its pack layer.
    static ColletionPanel& BuildCollectionPage(engine::GameObject& canvas);
    static engine::GameObject& PackSongCell();
};
