// GameManager's part at the edges of a play: the loading report and the end of the play.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/EffectAudioManager.h"
#include "game/gameplay/GameManager.h"
#include "game/player/PlayerLocalData.h"

void GameManager::StartCallBack(std::string_view message) {
    if (SceneFind::IsShowing("Canvas", "LoadingMask/panel_failed")) return;
    SceneFind::Show("Canvas", "LoadingMask/panel_nowloading", false);
    if (message == "success") {
        SceneFind::Show("Canvas", "LoadingMask/panel_start", true);
    } else if (message == "failed") {
        if (EffectAudioManager* effects = EffectAudioManager::Instance()) effects->PlayAudioSource("error");
        SceneFind::Show("Canvas", "LoadingMask/panel_failed", true);
    }
}

void GameManager::GameOver(bool isFlag) {
    SceneFind::Show("Canvas", "LoadingMask", false);
    PlayerLocalData::songStar(isFlag ? starGetCount : 0);
    PlayerLocalData::PlayerCombo(combo);
    PlayerLocalData::PlayerScore(score);
    PlayerLocalData::PlayerPerfectCount(perfect);
    PlayerLocalData::PlayerCoolCount(cool);
    PlayerLocalData::PlayerMissCount(miss);
    const auto& songID = PlayerLocalData::songID();
    if (auto* analytics = engine::Engine::Current().GetServices().analytics.get()) {
        analytics->Event(isFlag ? "FinishLevel" : "FailLevel", songID.value_or(""));
    }
}

void GameManager::ShowLife() {
    if (!instance) return;
    engine::GameObject* life = SceneFind::Under("ScaleUI", "life/lifeText");
    if (auto* text = life ? life->GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(instance->Hp());
}
