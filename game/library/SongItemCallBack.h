#pragma once
// A cell of the song list: shows song `idx` of the list the cells read (cover, name,
// artist, difficulty badge, best stars, favourite, lock state with its unlock buttons, play
// and ranking), and carries the favourite and unlock buttons.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ScrollCell.h"
#include "game/library/SongUnlock.h"

namespace engine {
class Texture;
}

class SongItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    // ---- Pictures of the cell template
    std::shared_ptr<engine::Texture> noFavoriteImg, isFavoriteImg;
    std::shared_ptr<engine::Texture> easyImg, normalImg, hardImg;
    std::shared_ptr<engine::Texture> lockBg, unlockBg;
    std::shared_ptr<engine::Texture> starImg, nostarImg;
    std::shared_ptr<engine::Texture> defaultCover;

    std::string id;  // the song shown
    int index = -1;  // its position in songIDList

    void ScrollCellIndex(int idx) override;
    void ClickFavoite();
    // Unlocks the song for its coin price.
    void ClickBuySong();
    // Unlocks the song for a rewarded video.
    void UnlockSongByVideo();

private:
    void ShowLockState(SongLockState state);
};
