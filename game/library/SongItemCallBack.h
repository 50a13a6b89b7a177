#pragma once
// A cell of the song list: shows song `idx` of the list the cells read (cover, name,
// artist, difficulty badge, best stars, favourite, lock state with its unlock buttons, play
// and ranking), and carries the favourite and unlock buttons.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/ui/ScrollCell.h"
#include "game/library/SongUnlock.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class MainSceneButtonController;

class SongItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    // ---- Pictures of the cell template
    std::shared_ptr<engine::Texture> noFavoriteImg, isFavoriteImg;
    std::shared_ptr<engine::Texture> easyImg, normalImg, hardImg;
    std::shared_ptr<engine::Texture> lockBg, unlockBg;
    std::shared_ptr<engine::Texture> starImg, nostarImg;
    std::shared_ptr<engine::Texture> defaultCover;

    // ---- The cell's objects, from its template
    struct Parts {
        engine::Weak<engine::Image> cover;                // "btn_audition"
        engine::Weak<engine::Image> difficulty;           // "btn_audition/img_difficulty"
        engine::Weak<engine::Text> songName;              // "text_song_name"
        engine::Weak<engine::Text> artistName;            // "text_artist_name"
        engine::ObjectHandle stars;                       // "panel_song_star"
        std::array<engine::Weak<engine::Image>, 3> star;  // "img_star1" to "img_star3"
        engine::Weak<engine::Image> favorite;             // "btn_favorite"
        engine::Weak<engine::Button> ranking;             // "btn_ranking"
        engine::Weak<engine::Button> play;                // "btn_play"
        engine::ObjectHandle buy;                         // "btn_unlock"
        engine::Weak<engine::Text> price;                 // "btn_unlock/Text"
        engine::ObjectHandle unlockByVideo;               // "btn_unlockByVideo"
        engine::ObjectHandle starLock;                    // "img_unlock"
        engine::Weak<engine::Text> starsNeeded;           // "img_unlock/text_star_number"
        engine::Weak<MainSceneButtonController> menu;     // the cell's own, for play and ranking
    } parts;

    std::string id;  // the song shown
    int index = -1;  // its position in songIDList

    void ScrollCellIndex(int idx) override;
    void ClickFavoite();
    // Unlocks the song for its coin price.
    void ClickBuySong();
    // The unlock button: asks "Unlock for N coins?" first when the coins are there.
    void AskToBuySong();
    static std::string BuyQuestion(int price);
    // Unlocks the song for a rewarded video.
    void UnlockSongByVideo();

private:
    void ShowLockState(SongLockState state);
};
