/*
 * Handles the taps on the result screen. The handlers change the player record, switch objects of
 * the shared parts set on or off, or load another scene. The gift runs in steps: the video's
 * callback pays the coins and opens the gift, the end of that animation brings up the overlay, and
 * a tap on the overlay leads to the end buttons through ResultSceneManager.
 */
#include "game/results/ResultSceneButtonController.h"

#include <memory>

#include "engine/render/TrackEntry.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/common/StoreLink.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/library/ImportedSongs.h"
#include "game/library/ReplayWatch.h"
#include "game/online/RankingPanel.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/RateOffer.h"
#include "game/results/ResultSceneManager.h"
#include "game/toolkit/AndroidTool.h"
#include "game/toolkit/RewardedVideo.h"

using namespace EngineCalls;

namespace {

void Show(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void ResultSceneButtonController::OnClickGetGift() {
    // The callback captures a copy of parts and not the controller, so it does not depend on the
    // controller still being there when the video ends.
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForResultCoins, [parts = parts] {
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + GiftCoins);
        Show(parts.giftCoins, true);
        // Hiding the label does not stop ResultSceneManager::CountDown. When that runs out it
        // leaves the screen alone as long as the gift's overlay is up.
        if (auto* countdown = parts.countdown.Get()) countdown->gameObject().SetActive(false);
        auto* animation = parts.gift.Get();
        // Without a gift animation there is no completion to wait for, so the overlay shows at
        // once.
        if (!animation) return Show(parts.giftMask, true);
        animation->AddAnimation(1, "gift2", false, 0)->complete.AddListener([mask = parts.giftMask] {
            Show(mask, true);
        });
    });
}

void ResultSceneButtonController::OnClickMask() {
    Show(parts.giftMask, false);
    ResultSceneManager::ShowEndButtons(parts);
}

void ResultSceneButtonController::OnClickClose() {
    ResultSceneManager::ShowEndButtons(parts);
    // The countdown goes on after an early close and makes the same two calls at its end. An offer
    // made here has stored today by then, so the second one is not due.
    RateOffer::OfferAfterPlay(rateLayer);
}

void ResultSceneButtonController::OnClickRestart() {
    if (PlayerLocalData::chartFileName().value_or("") != TutorialChart) {
        if (PlayerLocalData::PlayerEnergy() <= 0) {
            if (engine::GameObject* layer = parts.energyLayer.Get()) {
                PlaySound("popIn");
                GameLayerManager::Open(*layer);
            }
            return;
        }
        // The last unit still buys a play: with 1 left the game starts and 0 remains, and the next
        // restart opens the energy layer.
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() - 1);
    }
    SendEvent(AnalyticsEvents::ClickPlay, PlayerLocalData::SongId());
    engine::Engine::Current().LoadScene(SceneNames::Game);
}

void ResultSceneButtonController::OnCloseEnergy() {
    PlaySound("popOut");
    GameLayerManager::CloseTop();
}

void ResultSceneButtonController::OnClickHome() {
    engine::Engine::Current().LoadScene(SceneNames::Main);
}

void ResultSceneButtonController::OnClickAD() {
    TavrentTools::AndroidTool::Application_link(StoreLink::SisterGamePackageId(), StoreLink::StorePackage);
}

void ResultSceneButtonController::OnClickWatchReplay() {
    const std::optional<play::Replay> replay = ResultSceneManager::LastPlayReplay();
    // Start is reached only with a replay in hand; the toast covers both a play without one and a
    // Start that returns false.
    if (!replay || !ReplayWatch::Start(*replay, SceneNames::Result)) ShowToast("No replay of this play");
}

void ResultSceneButtonController::OnClickMore() {
    Show(parts.rankingPanel.mask, true);
    // An imported song gets the local-only panel and never reaches Load, which alone takes the
    // rank pictures.
    if (ImportedSongs::Find(PlayerLocalData::SongId()))
        return RankingPanel::ShowLocalOnly(parts.rankingPanel, std::string(PlayerLocalData::SongId()));
    RankingPanel::Load(parts.rankingPanel, std::string(PlayerLocalData::SongId()),
                       {mImg_rank_frist, mImg_rank_second, mImg_rank_thirty, mImg_rank_zero});
}

void ResultSceneButtonController::OnCloseRanking() {
    Show(parts.rankingPanel.mask, false);
}
