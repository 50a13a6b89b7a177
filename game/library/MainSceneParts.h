#pragma once
// The objects of the main scene that its components and the catalogue's helpers read, show
// and fill. The scene's builder makes them and opens this set once it is complete; every
// handle goes empty with its object, so a call made after the scene has gone does nothing.

#include <array>

#include "engine/core/Weak.h"

namespace engine {
class Button;
class Image;
class InputField;
class ScrollList;
class Text;
}  // namespace engine

class ColletionPanel;
class ConfirmDialog;

struct MainSceneParts {
    // ---- The song page
    engine::ObjectHandle songPage;  // "SongUI": the tabs and the search or difficulty bar
    // "lab_all", "lab_level", "lab_difficulty", "lab_favorite", "lab_mine"
    std::array<engine::Weak<engine::Button>, 5> tabs;
    engine::Weak<engine::InputField> search;  // "search"
    engine::ObjectHandle difficultyBar;       // "difficulty"
    // "img_easy_bg", "img_normal_bg", "img_hard_bg", with their labels "img_easy", ...
    std::array<engine::Weak<engine::Button>, 3> difficulties;
    std::array<engine::Weak<engine::Image>, 3> difficultyLabels;
    engine::Weak<engine::ScrollList> songList;  // "song_list"
    engine::Weak<engine::Text> emptyNote;       // "text_empty_list": why the list shows nothing

    // ---- The other pages and the navigation between them
    engine::ObjectHandle newSongs;                   // "NewSong"
    engine::ObjectHandle updates;                    // "update_list"
    engine::Weak<ColletionPanel> collection;         // "Collection"
    std::array<engine::ObjectHandle, 3> navigation;  // "btn_start", "btn_newsong", "btn_collection"
    engine::ObjectHandle songsMarker;                // "btn_start/Image"

    // ---- The top bar "home_ui_top_bg"
    engine::Weak<engine::Text> energy;        // "text_energy_num"
    engine::ObjectHandle recoveryTimer;       // "img_energyTime_bg"
    engine::Weak<engine::Text> recoveryTime;  // "text_energy_time"
    engine::Weak<engine::Text> coins;         // "text_gold_num"
    engine::Weak<engine::Text> stars;         // "text_star_num"

    // ---- The unlock announcement "UnlockMask"
    engine::ObjectHandle unlockLayer;
    engine::ObjectHandle unlockFrame;             // "Frame"
    engine::Weak<engine::ScrollList> unlockList;  // "unlock_list"

    // ---- A music pack's layer "BuyPackMask"
    engine::ObjectHandle packLayer;
    engine::ObjectHandle packFrame;              // "Frame": as high as the pack's songs need
    engine::Weak<engine::Image> packCover;       // "img_cover"
    engine::Weak<engine::Text> packName;         // "text_packName"
    engine::Weak<engine::Text> packInfo;         // "text_packInfo"
    engine::Weak<engine::ScrollList> packSongs;  // "Loop Vertical Scroll Rect"

    // ---- Questions before spending: "ConfirmMask", over every layer
    engine::Weak<ConfirmDialog> confirm;

    // The set of the main scene now open; empty handles before the first and after it goes.
    static const MainSceneParts& Current();
    // Called by the builder once every part is made.
    static void Open(const MainSceneParts& parts);
};
