// The main scene's pop-up layers: the unlock announcement, a song's ranking, the energy
// offers and the settings. Each is hidden until a button (or the start-up) opens it.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/library/MainSceneButtonController.h"
#include "game/player/PrefabButtonController.h"
#include "game/player/PrefabLayerManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SettingLayer.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};

// A hidden layer over a dimmed backdrop with its "Frame" panel.
GameObject& Mask(const std::string& name, GameObject& canvas, engine::Vec2 frameSize, GameObject*& frame) {
    GameObject& layer = Layer(name, &canvas);
    Picture(layer, {0.02f, 0.01f, 0.06f, 0.78f});
    frame = &Rect("Frame", &layer, {0.5f, 0.5f}, {0, 0}, frameSize);
    Picture(*frame, {0.16f, 0.13f, 0.3f, 1}, "panel");
    layer.SetActive(false);
    return layer;
}

void CloseButton(GameObject& frame, MainSceneButtonController& menu) {
    GameObject& close = Rect("btn_close", &frame, {1, 1}, {-36, -36}, {64, 64});
    Picture(close, {0.8f, 0.3f, 0.4f, 1}, "button_close");
    Clickable(close, [&menu] { menu.ClickCloseButton(); });
}

void BuildUnlockMask(GameObject& canvas, MainSceneButtonController& menu) {
    GameObject* frame = nullptr;
    Mask("UnlockMask", canvas, {674, 908}, frame);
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
    Button(
        "btn_ok", frame, {0.5f, 0}, {0, 80}, {280, 84}, "Great!", [&menu] { menu.ClickCloseButton(); }, 34);
    CloseButton(*frame, menu);
}

GameObject& RankRow() {
    GameObject& row = engine::CreateObject("RankRow");
    engine::RectTransform::Of(row).SetSize({600, 56});
    Picture(row, {0.1f, 0.08f, 0.2f, 0.9f});
    Label(Rect("text_rank", &row, {0, 0.5f}, {50, 0}, {80, 50}), "", 28);
    Label(Rect("text_name", &row, {0.5f, 0.5f}, {-40, 0}, {300, 50}), "", 28);
    Label(Rect("text_point", &row, {1, 0.5f}, {-100, 0}, {180, 50}), "", 26, Soft);
    return row;
}

void BuildRankingMask(GameObject& canvas, MainSceneButtonController& menu) {
    GameObject* frame = nullptr;
    Mask("RankingMask", canvas, {674, 1100}, frame);
    Label(Rect("text_songName", frame, {0.5f, 1}, {0, -64}, {520, 56}), "", 38);
    Label(Rect("text_diff", frame, {0.5f, 1}, {0, -112}, {520, 36}), "", 28, Soft);
    GameObject& list = Rect("Loop Vertical Scroll Rect", frame, {0.5f, 1}, {0, -160}, {600, 780});
    engine::RectTransform::Of(list).pivot = {0.5f, 1};
    Picture(list, {0, 0, 0, 0.25f});
    auto& scroll = list.AddComponent<engine::ScrollList>();
    scroll.cellTemplate = RankRow;
    scroll.cellSize = 56;
    scroll.spacing = 4;
    GameObject& own = Rect("rankItem", frame, {0.5f, 0}, {0, 80}, {600, 72});
    Picture(own, {0.3f, 0.22f, 0.55f, 1});
    Picture(Rect("img_rank", &own, {0, 0.5f}, {50, 0}, {60, 60}), {1, 1, 1, 1}, "rank_zero").raycastTarget =
        false;
    Label(Rect("text_rank", &own, {0, 0.5f}, {50, 0}, {60, 50}), "", 28).gameObject().SetActive(false);
    Label(Rect("text_name", &own, {0.5f, 0.5f}, {-40, 0}, {300, 50}), "You", 30);
    Label(Rect("text_point", &own, {1, 0.5f}, {-100, 0}, {180, 50}), "", 28, Soft);
    CloseButton(*frame, menu);
}

void BuildEnergyMask(GameObject& canvas, MainSceneButtonController& menu) {
    GameObject* frame = nullptr;
    GameObject& layer = Mask("EnergyMask", canvas, {600, 560}, frame);
    auto& buttons = layer.AddComponent<PrefabButtonController>();
    layer.AddComponent<PrefabLayerManager>().layerName = "Energy";
    Picture(Rect("icon", frame, {0.5f, 1}, {-120, -70}, {64, 64}), {1, 1, 1, 1}, "icon_energy");
    Label(Rect("Title", frame, {0.5f, 1}, {30, -70}, {300, 60}), "Energy", 40);
    Label(Rect("Text", frame, {0.5f, 1}, {0, -140}, {520, 70}),
          "Each play takes one energy.\nOne comes back every 10 minutes.", 24, Soft);

    GameObject& offers = Layer("panel_getEnergyBg", frame);
    Button(
        "btn_coin", &offers, {0.5f, 0.5f}, {0, -10}, {400, 96}, "+1 for 40 coins",
        [&buttons] { buttons.ClickButton("getEnergyByCoin"); }, 32);
    GameObject& video = Button(
        "btn_video", &offers, {0.5f, 0.5f}, {0, -130}, {400, 96}, "+2 for a video",
        [&buttons] { buttons.ClickButton("getEnergyByVideo"); }, 32);
    video.GetComponent<engine::Image>()->color = {0.95f, 0.55f, 0.2f, 1};

    GameObject& panel = Layer("EnergyPanel", frame);
    GameObject& full = Layer("img_isFull_bg", &panel);
    Label(Rect("Text", &full, {0.5f, 0.5f}, {0, -20}, {500, 60}), "Your energy is full!", 34);
    Button(
        "btn_full", &full, {0.5f, 0.5f}, {0, -130}, {300, 90}, "OK",
        [&buttons] { buttons.ClickButton("EnergyFull"); }, 34);
    full.SetActive(false);
    CloseButton(*frame, menu);
}

}  // namespace

void MainScene::BuildLayers(GameObject& canvas, MainSceneButtonController& menu) {
    BuildUnlockMask(canvas, menu);
    BuildRankingMask(canvas, menu);
    BuildEnergyMask(canvas, menu);
    SettingLayer::Build(&canvas, {.close = [&menu] { menu.ClickCloseButton(); }}, 1);
}
