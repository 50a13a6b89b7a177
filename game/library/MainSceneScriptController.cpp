#include "game/library/MainSceneScriptController.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/common/LineThrough.h"
#include "game/library/MainSceneParts.h"
#include "game/library/SongLibManager.h"
#include "game/library/SongListSource.h"
#include "game/online/DailyCheckPanel.h"
#include "game/online/MainSceneUIMgr.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"
#include "game/player/ratePanel.h"

namespace {

void SetSize(engine::GameObject* object, engine::Vec2 size) {
    if (object) engine::RectTransform::Of(*object).SetSize(size);
}

}  // namespace

void MainSceneScriptController::Awake() {
    countText = MainSceneParts::Current().recoveryTime;
}

void MainSceneScriptController::Start() {
    engine::Engine::Current().SetTargetFrameRate(60);
    // The counter follows the first-run values and the catch-up, so it shows what the
    // player has.
    PlayerLocalData::ApplyFirstRunValues();
    CatchUpEnergy();
    TopBar::ShowEnergy();
    TopBar::ShowCoins();
    TopBar::ShowStars();
    SizeLists();
    // The search field opens empty, so no earlier search may filter the list.
    PlayerLocalData::searchFlag(false);
    AnnounceUnlocks();
    if (engine::InputRouter* input = engine::InputRouter::Current())
        backKeyListener = input->backKey.AddListener([this] { OnBackKey(); });
    SetTimeText();
}

void MainSceneScriptController::Update() {
    // The list is counted once the catalogue is in; the load may take a few frames.
    if (!listFilled && SongLibManager::getInstance().IsLoaded()) {
        listFilled = true;
        FillLists();
    }
    countSpan += static_cast<float>(engine::Engine::Current().GetTime().deltaTime);
    if (countSpan < 1) return;
    countSpan = 0;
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
    const MainSceneParts& scene = MainSceneParts::Current();
    engine::ScrollList* songs = scene.songList.Get();
    SetSize(songs ? &songs->gameObject() : nullptr, {670, LineThrough(1.7777778f, 900, 2.1111112f, 1150, a)});
    SetSize(scene.updates.Get(), {670, LineThrough(1.7777778f, 980, 2.1111112f, 1200, a)});
}

void MainSceneScriptController::AnnounceUnlocks() {
    const std::size_t count = PlayerLocalData::ReadyUnlockList().size();
    if (count == 0) return;
    const MainSceneParts& scene = MainSceneParts::Current();
    engine::GameObject* layer = scene.unlockLayer.Get();
    if (!layer) return;
    GameLayerManager::Open(*layer);
    const float height = count > 3 ? 908.0f : 100.0f * static_cast<float>(count) + 508.0f;
    SetSize(scene.unlockFrame.Get(), {674, height});
    // Counted now: the cells clear the list as its last entry shows.
    unlockCount = static_cast<int>(count);
}

void MainSceneScriptController::FillLists() {
    SongListSource::Refill();
    if (unlockCount == 0) return;
    if (engine::ScrollList* scroll = MainSceneParts::Current().unlockList.Get()) {
        scroll->SetTotalCount(unlockCount);
        scroll->RefillCells();
    }
}

void MainSceneScriptController::OnBackKey() {
    if (PlayerLocalData::IsRateShow()) return;
    // The check-in, its coins already counted, goes as "Collect" would take it away.
    engine::GameObject* checkIn =
        MainSceneUIMgr::Instance() ? MainSceneUIMgr::Instance()->DailyCheckMask() : nullptr;
    DailyCheckPanel* panel = checkIn ? checkIn->GetComponent<DailyCheckPanel>() : nullptr;
    if (panel && checkIn->ActiveInHierarchy()) {
        panel->Close();
        return;
    }
    // A layer over the menu closes first, as its own close button would.
    if (GameLayerManager::CloseShowingTop()) {
        EngineCalls::PlaySound("popOut");
        return;
    }
    if (!rateLayer) return;
    ratePanel::Open(rateLayer, rateType::EXIT);
}
