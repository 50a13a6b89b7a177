// NoteManager's buttons of the two video offers around a play: extra life before the
// start and revive at zero life, and the continue button.

#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/ButtonNames.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LifeShader.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/toolkit/RewardedVideo.h"

namespace {}  // namespace

void NoteManager::CloseAddHpOffer(const GameSceneObjects* objects) {
    if (objects) {
        GameSceneObjects::Show(objects->addHpPanel, false);
        GameSceneObjects::Show(objects->startPanel, true);
    }
    GameManager::ShowLife();
}

void NoteManager::ClickAddHp(std::string_view type) {
    if (type == ButtonNames::Yes) {
        // The extra life leaves the life bar as it is.
        RewardedVideo::Show(*this, AnalyticsEvents::VideoForLife, [objects = scene] {
            if (GameManager::instance) {
                GameManager::instance->Hp(GameManager::instance->Hp() + play::Scoreboard::ExtraLife);
                // Still full, and now for the larger life.
                if (objects && objects->lifeBar) objects->lifeBar->Fill(GameManager::instance->Hp());
            }
            CloseAddHpOffer(objects.get());
        });
    } else if (type == ButtonNames::No) {
        CloseAddHpOffer(scene.get());
    }
}

void NoteManager::ClickRevive() {
    RewardedVideo::Show(*this, AnalyticsEvents::VideoForRevive, [objects = scene] {
        GameManager* board = GameManager::instance;
        // A reward that comes once the play has ended (the countdown ran out first) is too late.
        if (!board || board->IsGameOver()) return;
        // The song's own starting life: an extra life taken before the start is not given back.
        board->Hp(PlayerLocalData::Hp());
        if (NoteManager::instance) NoteManager::instance->RecordRevive(PlayerLocalData::Hp());
        if (objects && objects->lifeBar) objects->lifeBar->Fill(PlayerLocalData::Hp());
        GameManager::ShowLife();
        board->isReviveCount = false;
        if (objects) {
            GameSceneObjects::Show(objects->revivePanel, false);
            GameSceneObjects::Show(objects->restartPanel, true);
        }
    });
}

void NoteManager::GiveUpRevive() {
    if (!GameManager::instance) return;
    GameManager::instance->isReviveCount = false;
    GameManager::instance->GameOver(false);
}

void NoteManager::ClickReviveStart() {
    if (scene) {
        GameSceneObjects::Show(scene->loadingMask, false);
        GameSceneObjects::Show(scene->restartPanel, false);
    }
    // A note at the line when the play stopped gets the start's countdown to be met.
    ResumeAfterCountdown();
}
