// The main scene's list cells: a song of the song list, and a song of the unlock
// announcement. Each carries its own MainSceneButtonController for its buttons.

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SongItemCallBack.h"
#include "game/library/UnlockItemCallBack.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};

// A picture button on the cell that calls one operation of its SongItemCallBack.
engine::Button& CellButton(const char* name, GameObject& cell, engine::Vec2 position, engine::Vec2 size,
                           const char* picture, void (SongItemCallBack::*action)()) {
    // The anchor is the middle of the cell's right edge, so x offsets are negative and count
    // leftwards. In the 670-unit song cell, -206 puts the centre 464 units from the left.
    GameObject& button = Rect(name, &cell, {1, 0.5f}, position, size);
    Picture(button, {1, 1, 1, 1}, picture);
    // The item is looked up here, so the cell must already carry its SongItemCallBack when the
    // first button is made. The click handler keeps this raw pointer, which stays good because
    // button and item belong to the same cell.
    SongItemCallBack* item = cell.GetComponent<SongItemCallBack>();
    // A null action produces an empty handler. The ranking and play buttons are made that way, and
    // the caller keeps their Button in the item's parts so that an action can be attached later.
    return Clickable(button, action ? std::function<void()>([item, action] { (item->*action)(); })
                                    : std::function<void()>());
}

}  // namespace

// Builds one cell with blank texts and default pictures. The menu must already have its ranking
// panel, which BuildLayers assigns, because the cell takes it over once, while being built; a
// panel given to the menu afterwards would not reach this cell.
GameObject& MainScene::SongCell(const MainSceneButtonController& menu) {
    GameObject& cell = engine::CreateObject("SongItem");
    engine::RectTransform::Of(cell).SetSize({670, 150});
    // Added before any child because CellButton fetches this component from the cell.
    auto& item = cell.AddComponent<SongItemCallBack>();
    item.noFavoriteImg = UiPicture("favorite_off");
    item.isFavoriteImg = UiPicture("favorite_on");
    item.easyImg = UiPicture("badge_easy");
    item.normalImg = UiPicture("badge_normal");
    item.hardImg = UiPicture("badge_hard");
    item.lockBg = UiPicture("cell_lock_bg");
    item.unlockBg = UiPicture("cell_unlock_bg");
    item.starImg = UiPicture("star_on");
    item.nostarImg = UiPicture("star_off");
    item.defaultCover = UiPicture("default_cover");
    auto& buttons = cell.AddComponent<MainSceneButtonController>();
    MainScene::RankPictures(buttons);
    // The cell has a controller of its own, but the panel it opens is the menu's single ranking
    // layer, so no cell builds another.
    buttons.rankingPanel = menu.rankingPanel;
    SongItemCallBack::Parts& parts = item.parts;
    parts.menu = &buttons;
    // Needs unlockBg loaded above; the cell starts out with the look of an unlocked song.
    Picture(cell, {1, 1, 1, 1}).sprite = item.unlockBg;

    // Named like a button, but it gets no Clickable, and with its raycast off the pointer passes
    // through to the cell behind it.
    GameObject& cover = Rect("btn_audition", &cell, {0, 0.5f}, {80, 0}, {124, 124});
    parts.cover = &Picture(cover, {1, 1, 1, 1});
    parts.cover->raycastTarget = false;
    // Over the cover's top edge: the title band along its bottom stays readable.
    parts.difficulty = &Picture(Rect("img_difficulty", &cover, {0.5f, 1}, {0, -2}, {84, 28}), {1, 1, 1, 1});
    parts.difficulty->raycastTarget = false;

    // The text column runs from 170 to 430 units, between the cover, which ends at 142, and the
    // favorite button, which starts at 438.
    parts.songName = &LineLabel(Rect("text_song_name", &cell, {0, 0.5f}, {300, 34}, {260, 44}), "", 32);
    parts.artistName =
        &LineLabel(Rect("text_artist_name", &cell, {0, 0.5f}, {300, -6}, {260, 34}), "", 22, Soft);
    GameObject& stars = Rect("panel_song_star", &cell, {0, 0.5f}, {228, -46}, {120, 36});
    parts.stars = &stars;
    // Object names count from 1 and the array from 0. The centres fall at 18, 58 and 98, so the
    // third star, 34 wide, ends at 115 inside the 120-unit panel.
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Image& star = Picture(Rect("img_star" + std::to_string(slot), &stars, {0, 0.5f},
                                           {18.0f + 40 * (slot - 1), 0}, {34, 34}),
                                      {1, 1, 1, 1}, "star_off");
        star.raycastTarget = false;
        parts.star[slot - 1] = &star;
    }

    // What is kept is the Image on the button's object, not the Button, since the favorite state
    // is shown by exchanging the two favorite pictures.
    parts.favorite = CellButton("btn_favorite", cell, {-206, 36}, {52, 52}, "favorite_off",
                                &SongItemCallBack::ClickFavoite)
                         .gameObject()
                         .GetComponent<engine::Image>();
    parts.ranking = &CellButton("btn_ranking", cell, {-206, -36}, {52, 52}, "button_ranking", nullptr);
    parts.play = &CellButton("btn_play", cell, {-70, 0}, {100, 100}, "button_play", nullptr);

    // Buy, video and star lock share one rectangle, 485 to 655 units across, and the play button
    // lies within it at 550 to 650. None is hidden here, so only the state later given to the cell
    // decides which of them shows.
    GameObject& buy = CellButton("btn_unlock", cell, {-100, 0}, {170, 68}, "button_unlock_coin",
                                 &SongItemCallBack::AskToBuySong)
                          .gameObject();
    parts.buy = &buy;
    parts.price = &Label(Rect("Text", &buy, {0.5f, 0.5f}, {18, 0}, {110, 50}), "", 30);
    GameObject& video = CellButton("btn_unlockByVideo", cell, {-100, 0}, {170, 68}, "button_unlock_video",
                                   &SongItemCallBack::UnlockSongByVideo)
                            .gameObject();
    parts.unlockByVideo = &video;
    Label(Rect("Text", &video, {0.5f, 0.5f}, {18, 0}, {110, 50}), "Watch", 28);
    // A plain plate without a Clickable: lock icon, number of stars, star icon, from left to
    // right.
    GameObject& starLock = Rect("img_unlock", &cell, {1, 0.5f}, {-100, 0}, {170, 68});
    parts.starLock = &starLock;
    Picture(starLock, {0.1f, 0.08f, 0.2f, 0.9f});
    Picture(Rect("icon", &starLock, {0, 0.5f}, {32, 0}, {44, 44}), {1, 1, 1, 1}, "icon_lock").raycastTarget =
        false;
    parts.starsNeeded = &Label(Rect("text_star_number", &starLock, {0.5f, 0.5f}, {14, 0}, {70, 50}), "", 30);
    Picture(Rect("star", &starLock, {1, 0.5f}, {-26, 0}, {34, 34}), {1, 1, 1, 1}, "star_on").raycastTarget =
        false;
    return cell;
}

GameObject& MainScene::UnlockCell() {
    GameObject& cell = engine::CreateObject("UnlockItem");
    // Matches the unlock list in BuildUnlockMask: its cellSize is 92, and its width is the
    // 674-unit frame less 74, which is 600. Change them together.
    engine::RectTransform::Of(cell).SetSize({600, 92});
    auto& item = cell.AddComponent<UnlockItemCallBack>();
    item.defaultCover = UiPicture("default_cover");
    // Gets the rank pictures but, unlike the song cell, no ranking panel, as this cell has no
    // ranking button.
    auto& buttons = cell.AddComponent<MainSceneButtonController>();
    MainScene::RankPictures(buttons);
    item.parts.menu = &buttons;
    Picture(cell, {0.1f, 0.08f, 0.2f, 0.9f});
    item.parts.cover = &Picture(Rect("btn_audition", &cell, {0, 0.5f}, {50, 0}, {80, 78}), {1, 1, 1, 1});
    item.parts.cover->raycastTarget = false;
    item.parts.songName = &LineLabel(Rect("text_song_name", &cell, {0, 0.5f}, {250, 16}, {300, 40}), "", 28);
    item.parts.artistName =
        &LineLabel(Rect("text_artist_name", &cell, {0, 0.5f}, {250, -20}, {300, 30}), "", 20, Soft);
    GameObject& play = Rect("btn_play", &cell, {1, 0.5f}, {-50, 0}, {76, 76});
    Picture(play, {1, 1, 1, 1}, "button_play");
    // Made without an action; the item receives the button through its parts.
    item.parts.play = &Clickable(play);
    return cell;
}
