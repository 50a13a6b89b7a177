#pragma once
// The main scene's menu and layer buttons: search, play, the bottom navigation and its
// pages, the pop-up layers, a song's ranking and the coin gift. One sits on the scene's
// controller object and one on every song cell; a cell's buttons call their own.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/online/RankingPanel.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

class SongLibManager;

class MainSceneButtonController : public engine::Component {
public:
    static constexpr int CoinGift = 100;  // coins for a watched video

    SongLibManager& songLib;  // the catalogue
    // The player's own ranking row: ranks 1, 2, 3 and 0.
    std::shared_ptr<engine::Texture> mImg_rank_frist, mImg_rank_second, mImg_rank_thirty, mImg_rank_zero;
    RankingPanel::Parts rankingPanel;  // "RankingMask", from the scene's builder

    MainSceneButtonController();

    // ---- The song list
    // Lists the songs whose names match the text of "SongUI/search", both without case or accents.
    void Search();
    // Whether the characters of str appear in text in order, each searched from where the
    // previous one matched (so "aa" matches a single a); false for an empty str.
    static bool Bdt(std::string_view text, std::string_view str);
    // Starts a play of the song already written into songID.
    void ClickPlay(const std::string& videoID, const std::string& charFileName);
    // A cell's play button: writes the song and its starting life into the record, then
    // ClickPlay with its video and its chart "{name}-{difficulty}".
    void PlayCatalogueSong(const std::string& songID, int index);

    // ---- Navigation and pages
    // Highlights `pressed`, one of "btn_start", "btn_newsong", "btn_collection".
    void DisplayButton(engine::GameObject& pressed);
    void ClickCollection();
    void ClickNewSong();
    void ClickMusic();

    // ---- Layers
    // Shows the layer at this path under "Canvas" and pushes it on the open-layer stack.
    void ClickShowLayerButton(const std::string& layerName);
    // Hides the top layer of the stack.
    void ClickCloseButton();
    // Loads the song's ranking into "RankingMask".
    void ClickRankBtn(const std::string& songID);

    // Coins for a rewarded video.
    void ClickGiftBtn();

private:
    // Shows or hides the five page objects under "Canvas".
    void ShowPages(bool collection, bool songs, bool newSongs);
};
