#pragma once
// The objects of the result screen that its controllers fill, show and hide. The scene's
// builder makes them and hands each controller this set.

#include "engine/core/Weak.h"
#include "game/online/RankingPanel.h"

namespace engine {
class ParticleEffect;
class SkeletonAnimation;
class Text;
}  // namespace engine

struct ResultSceneParts {
    // ---- The play
    engine::Weak<engine::Text> songName;            // "text_song_name"
    engine::Weak<engine::Text> artistName;          // "text_artist_name"
    engine::Weak<engine::Text> score;               // "text_result_score"
    engine::Weak<engine::Text> perfect;             // "text_result_perfect"
    engine::Weak<engine::Text> cool;                // "text_result_cool"
    engine::Weak<engine::Text> miss;                // "text_result_miss"
    engine::Weak<engine::SkeletonAnimation> stars;  // "animation_star": "1" to "3", or "4" for none
    engine::Weak<engine::Text> rate;                // "text_rate": a practice's rate and what it did not earn

    // ---- The gift offer
    engine::Weak<engine::SkeletonAnimation> gift;   // "animation_gift": "gift2" opens it
    engine::ObjectHandle giftCoins;                 // "text_gift_coin" in the gift
    engine::Weak<engine::Text> countdown;           // "text_timedown"
    engine::ObjectHandle getGift;                   // "btn_get_bg"
    engine::ObjectHandle close;                     // "btn_close"
    engine::ObjectHandle giftMask;                  // "mask_gift": the coins won
    engine::Weak<engine::ParticleEffect> confetti;  // "gameover_particle"

    // ---- The end buttons
    engine::ObjectHandle restart;      // "btn_restart"
    engine::ObjectHandle home;         // "btn_home"
    engine::ObjectHandle sisterGame;   // "btn_AD"
    engine::ObjectHandle watchReplay;  // "btn_watch_replay": the play just finished, again

    RankingPanel::Parts rankingPanel;  // "RankingMask"
    engine::ObjectHandle energyLayer;  // "EnergyMask": the energy offers, for a retry without energy
};
