#pragma once
// The result screen's controls: the gift of coins for a rewarded video and its overlay,
// closing the gift offer early, restart, home, the sister game's store page and the
// song's ranking panel.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/results/ResultSceneParts.h"

namespace engine {
class Texture;
}

class ResultSceneButtonController : public engine::Component {
public:
    static constexpr int GiftCoins = 150;

    // The rank pictures of the ranking panel's own line.
    std::shared_ptr<engine::Texture> mImg_rank_frist;
    std::shared_ptr<engine::Texture> mImg_rank_second;
    std::shared_ptr<engine::Texture> mImg_rank_thirty;
    std::shared_ptr<engine::Texture> mImg_rank_zero;
    engine::Template rateLayer;  // the rate dialog
    ResultSceneParts parts;      // the screen, from its builder

    // "btn_get_bg": 150 coins for a watched video, then the gift opens and its overlay shows.
    void OnClickGetGift();
    // "btn_AD": the sister game's store page.
    void OnClickAD();
    // "btn_home": the main scene.
    void OnClickHome();
    // "btn_restart": the same song again for one energy unit (the tutorial is free); without
    // energy, the energy offers, as the song list opens them.
    void OnClickRestart();
    // The energy layer's close button.
    void OnCloseEnergy();
    // "mask_gift": the overlay goes and the end buttons show.
    void OnClickMask();
    // "btn_close": the gift offer goes early, then the rate prompt when it is due.
    void OnClickClose();
    // "btn_watch_replay": the play just finished, watched in the play scene, then back here.
    void OnClickWatchReplay();
    // Opens the ranking panel "RankingMask".
    void OnClickMore();
    void OnCloseRanking();
};
