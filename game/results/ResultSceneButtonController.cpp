#include "game/results/ResultSceneButtonController.h"

#include <memory>

#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TrackEntry.h"
#include "game/common/EngineCalls.h"
#include "game/common/RewardedVideo.h"
#include "game/common/SceneFind.h"
#include "game/common/StoreLink.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/online/RankingPanel.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/RateOffer.h"
#include "game/results/ResultSceneManager.h"
#include "game/toolkit/AndroidTool.h"

using namespace EngineCalls;

void ResultSceneButtonController::OnClickGetGift() {
    RewardedVideo::Show(*this, "finish_get_coins", [] {
        PlayerLocalData::PlayerCoin(PlayerLocalData::PlayerCoin() + GiftCoins);
        SceneFind::Show("Canvas", "animation_gift/text_gift_coin", true);
        SceneFind::Show("Canvas", "text_timedown", false);
        engine::GameObject* gift = SceneFind::Under("Canvas", "animation_gift");
        auto* animation = gift ? gift->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!animation) return SceneFind::Show("Canvas", "mask_gift", true);
        animation->AddAnimation(1, "gift2", false, 0)->complete.AddListener([] {
            SceneFind::Show("Canvas", "mask_gift", true);
        });
    });
}

void ResultSceneButtonController::OnClickMask() {
    SceneFind::Show("Canvas", "mask_gift", false);
    ResultSceneManager::ShowEndButtons();
}

void ResultSceneButtonController::OnClickClose() {
    ResultSceneManager::ShowEndButtons();
    RateOffer::OfferAfterPlay(rateLayer);
}

void ResultSceneButtonController::OnClickRestart() {
    if (PlayerLocalData::chartFileName().value_or("") != TutorialChart) {
        if (PlayerLocalData::PlayerEnergy() <= 0) {
            ShowToast("Lack of Energy");
            return;
        }
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() - 1);
    }
    SendEvent(AnalyticsEvents::ClickPlay, SongId());
    engine::Engine::Current().LoadScene(SceneNames::Game);
}

void ResultSceneButtonController::OnClickHome() {
    engine::Engine::Current().LoadScene(SceneNames::Main);
}

void ResultSceneButtonController::OnClickAD() {
    TavrentTools::AndroidTool::Application_link(StoreLink::SisterGamePackageId(), StoreLink::StorePackage);
}

void ResultSceneButtonController::OnClickMore() {
    SceneFind::Show("Canvas", "RankingMask", true);
    RankingPanel::Load(std::string(SongId()),
                       {mImg_rank_frist, mImg_rank_second, mImg_rank_thirty, mImg_rank_zero});
}

void ResultSceneButtonController::OnCloseRanking() {
    SceneFind::Show("Canvas", "RankingMask", false);
}
