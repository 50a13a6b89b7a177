#include "game/library/MainSceneScriptController.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/SceneFind.h"
#include "game/gameplay/GameManager.h"
#include "game/library/GameLayerManager.h"
#include "game/library/TopBar.h"
#include "game/player/PlayerLocalData.h"

namespace {

void SetSize(const char* path, engine::Vec2 size) {
    if (engine::GameObject* object = SceneFind::Under("Canvas", path))
        engine::RectTransform::Of(*object).SetSize(size);
}

}  // namespace

void MainSceneScriptController::Awake() {
    if (engine::GameObject* canvas = engine::Find("Canvas"))
        if (engine::GameObject* text = canvas->Find("home_ui_top_bg/img_energyTime_bg/text_energy_time"))
            countText = text->GetComponent<engine::Text>();
}

void MainSceneScriptController::Start() {
    engine::Engine::Current().SetTargetFrameRate(60);
    // The first-run values come before the counter, so a new player sees the energy given.
    PlayerLocalData::ApplyFirstRunValues();
    TopBar::ShowEnergy();
    CatchUpEnergy();
    TopBar::ShowCoins();
    TopBar::ShowStars();
    SizeLists();
    AnnounceUnlocks();
    if (engine::InputRouter* input = engine::InputRouter::Current())
        backKeyListener = input->backKey.AddListener([this] { OnBackKey(); });
    SetTimeText();
}

void MainSceneScriptController::OnDestroy() {
    if (engine::InputRouter* input = engine::InputRouter::Current())
        input->backKey.RemoveListener(backKeyListener);
}

void MainSceneScriptController::SizeLists() {
    // A line through a 16:9 and a 19:9 screen, not clamped outside them.
    const float a =
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    SetSize("song_list", {670, GameManager::GetEquationY(1.7777778f, 900, 2.1111112f, 1150, a)});
    SetSize("update_list", {670, GameManager::GetEquationY(1.7777778f, 980, 2.1111112f, 1200, a)});
}

void MainSceneScriptController::AnnounceUnlocks() {
    const std::size_t count = PlayerLocalData::ReadyUnlockList().size();
    if (count == 0) return;
    engine::GameObject* layer = SceneFind::Under("Canvas", "UnlockMask");
    if (!layer) return;
    GameLayerManager::Open(*layer);
    const float height = count > 3 ? 908.0f : 100.0f * static_cast<float>(count) + 508.0f;
    SetSize("UnlockMask/Frame", {674, height});
}

void MainSceneScriptController::OnBackKey() {
    if (PlayerLocalData::IsRateShow() || !rateLayer) return;
    if (engine::GameObject* canvas = engine::Find("Canvas")) engine::Instantiate(rateLayer, canvas);
}
