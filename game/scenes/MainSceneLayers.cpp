// The main scene's pop-up layers: the unlock announcement, a song's ranking, the energy
// offers, the settings and a music pack's songs. Each is hidden until a button (or the start-up) opens it.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/ConfirmDialog.h"
#include "game/common/GameLayerManager.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/MainSceneParts.h"
#include "game/online/DailyCheckPanel.h"
#include "game/player/PrefabButtonController.h"
#include "game/scenes/CalibrationLayer.h"
#include "game/scenes/ConfirmDialogTemplate.h"
#include "game/scenes/EnergyLayerTemplate.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/RankingPanelTemplate.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SettingLayer.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};

void CloseButton(GameObject& frame, MainSceneButtonController& menu) {
    SceneParts::CloseButton(frame, [&menu] { menu.ClickCloseButton(); });
}

void BuildUnlockMask(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    GameObject* frame = nullptr;
    parts.unlockLayer = &Mask("UnlockMask", canvas, {674, 908}, frame);
    parts.unlockFrame = frame;
    Label(Rect("Title", frame, {0.5f, 1}, {0, -70}, {560, 60}), "New songs unlocked!", 38);
    Label(Rect("Text", frame, {0.5f, 1}, {0, -130}, {560, 40}), "Your stars opened these songs:", 26, Soft);
    GameObject& list = Rect("unlock_list", frame, {0.5f, 0.5f}, {0, -10}, {600, 100});
    auto& rect = engine::RectTransform::Of(list);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-74, -330};
    Picture(list, {0, 0, 0, 0});
    auto& scroll = list.AddComponent<engine::ScrollList>();
    scroll.cellTemplate = MainScene::UnlockCell;
    scroll.cellSize = 92;
    scroll.spacing = 8;
    parts.unlockList = &scroll;
    Skin(Button(
             "btn_ok", frame, {0.5f, 0}, {0, 80}, {280, 84}, "Great!", [&menu] { menu.ClickCloseButton(); },
             34),
         "button_primary");
    CloseButton(*frame, menu);
}

// A button of the check-in panel; the panel adds what it does.
engine::Button& RewardButton(const std::string& name, GameObject& parent, float y, const std::string& caption,
                             const char* skin) {
    GameObject& button = Rect(name, &parent, {0.5f, 0}, {0, y}, {420, 90});
    Picture(button, {1, 1, 1, 1}, skin);
    engine::Button& clickable = Clickable(button);
    Label(Layer("Text", &button), caption, 32);
    return clickable;
}

// The check-in panel: the seven days of the cycle, the day just claimed and its coins, and
// the two ways out (the check-in panel binds them when it first shows).
void BuildDailyCheckMask(GameObject& canvas) {
    GameObject* frame = nullptr;
    GameObject& layer = Mask("DailyCheckMask", canvas, {640, 720}, frame);
    DailyCheckPanel::Parts& parts = layer.AddComponent<DailyCheckPanel>().parts;
    Label(Rect("Title", frame, {0.5f, 1}, {0, -70}, {560, 60}), "Daily Check-in", 42, {1, 0.85f, 0.3f, 1});
    Label(Rect("Text", frame, {0.5f, 1}, {0, -125}, {580, 40}), "A gift every day, from 02:00.", 26, Soft);

    GameObject& days = Rect("days", frame, {0.5f, 1}, {0, -215}, {588, 100});
    for (int day = 1; day <= 7; ++day) {
        const float x = -252 + 84.0f * static_cast<float>(day - 1);
        GameObject& mark = Rect("day" + std::to_string(day), &days, {0.5f, 0.5f}, {x, 0}, {76, 96});
        engine::Image& picture = Picture(mark, {0.3f, 0.26f, 0.5f, 1});
        picture.raycastTarget = false;
        parts.days[day - 1] = &picture;
        Label(Rect("Text", &mark, {0.5f, 0.5f}, {0, 18}, {76, 30}), "Day", 20);
        Label(Rect("Number", &mark, {0.5f, 0.5f}, {0, -16}, {76, 44}), std::to_string(day), 36);
    }

    parts.day = &Label(Rect("text_day", frame, {0.5f, 0.5f}, {0, 40}, {560, 60}), "", 40);
    Picture(Rect("icon", frame, {0.5f, 0.5f}, {-130, -40}, {64, 64}), {1, 1, 1, 1}, "icon_coin")
        .raycastTarget = false;
    parts.reward =
        &Label(Rect("text_reward", frame, {0.5f, 0.5f}, {30, -40}, {300, 70}), "", 44, {1, 0.85f, 0.3f, 1});

    GameObject& buttons = Layer("LoginRewardPanel", frame);
    parts.collect = &RewardButton("btn_getReward", buttons, 220, "Collect", "button_primary");
    parts.twice =
        &RewardButton("btn_getDoubleReward", buttons, 100, "Double it with a video", "button_secondary");
}

// A music pack: its picture, name and songs; the collection page's pack buttons open it.
void BuildBuyPackMask(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    GameObject* frame = nullptr;
    parts.packLayer = &Mask("BuyPackMask", canvas, {640, 980}, frame);
    parts.packFrame = frame;
    parts.packCover =
        &Picture(Rect("img_cover", frame, {0, 1}, {112, -112}, {164, 164}), {1, 1, 1, 1}, "default_cover");
    parts.packCover->raycastTarget = false;
    parts.packName = &LeftLabel(Rect("text_packName", frame, {0, 1}, {390, -88}, {360, 50}), "", 38);
    parts.packInfo = &LeftLabel(Rect("text_packInfo", frame, {0, 1}, {390, -138}, {360, 34}), "", 24, Soft);
    // From below the title to the frame's foot, whatever height the pack gives the frame.
    GameObject& list = Rect("Loop Vertical Scroll Rect", frame, {0.5f, 0.5f}, {0, -92}, {600, 100});
    auto& rect = engine::RectTransform::Of(list);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-40, -244};
    Picture(list, {0, 0, 0, 0});
    auto& scroll = list.AddComponent<engine::ScrollList>();
    scroll.cellTemplate = MainScene::PackSongCell;
    scroll.cellSize = 116;
    scroll.spacing = 10;
    parts.packSongs = &scroll;
    CloseButton(*frame, menu);
}

}  // namespace

void MainScene::BuildLayers(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    BuildUnlockMask(canvas, menu, parts);
    // The ranking panel shared with the result screen, drawn for a 1080-wide layout.
    menu.rankingPanel = RankingPanelTemplate::Build(canvas, [&menu] { menu.ClickCloseButton(); });
    menu.rankingPanel.frame->transform().localScale = {1 / 1.5f, 1 / 1.5f, 1};
    EnergyLayerTemplate::Build(canvas, [&menu] { menu.ClickCloseButton(); });
    BuildDailyCheckMask(canvas);
    // The calibration is made after the settings so that it covers them.
    auto calibration = std::make_shared<engine::ObjectHandle>();
    GameObject& settings = SettingLayer::Build(&canvas,
                                               {.close = [&menu] { menu.ClickCloseButton(); },
                                                .calibrate =
                                                    [calibration] {
                                                        if (GameObject* layer = calibration->Get())
                                                            GameLayerManager::Open(*layer);
                                                    }},
                                               1);
    *calibration = &CalibrationLayer::Build(
        canvas, [&menu] { menu.ClickCloseButton(); },
        [&settings] { PrefabButtonController::ShowTiming(settings); });
    BuildBuyPackMask(canvas, menu, parts);
    // Last: it asks over any layer.
    parts.confirm = &ConfirmDialogTemplate::Build(canvas, 1 / 1.5f);
}
