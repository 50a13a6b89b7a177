/*
 * Builds the energy dialog: a frame with two panels, the offers and the notice that energy is
 * full. The offer and OK buttons pass a ButtonNames value to the PrefabButtonController on the
 * mask, which also gets pointers to both panels. The close button runs the caller's callback
 * instead.
 */
#include "game/scenes/EnergyLayerTemplate.h"

#include <utility>

#include "engine/core/Engine.h"
#include "game/contract/ButtonNames.h"
#include "game/player/PrefabButtonController.h"
#include "game/player/PrefabLayerManager.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::GameObject;

namespace {

constexpr engine::Color Soft{0.78f, 0.76f, 0.95f, 1};

}  // namespace

GameObject& EnergyLayerTemplate::Build(GameObject& parent, std::function<void()> onClose) {
    GameObject* frame = nullptr;
    GameObject& layer = Mask("EnergyMask", parent, {600, 560}, frame);
    auto& buttons = layer.AddComponent<PrefabButtonController>();
    layer.AddComponent<PrefabLayerManager>().layerName = "Energy";
    Picture(Rect("icon", frame, {0.5f, 1}, {-120, -70}, {64, 64}), {1, 1, 1, 1}, "icon_energy");
    Label(Rect("Title", frame, {0.5f, 1}, {30, -70}, {300, 60}), "Energy", 40);
    // The amounts here and on the buttons are fixed text. Nothing in this function reads a price
    // or an interval, so the captions must be changed together with the rules they describe.
    Label(Rect("Text", frame, {0.5f, 1}, {0, -140}, {520, 70}),
          "Each play takes one energy.\nOne comes back every 10 minutes.", 24, Soft);

    GameObject& offers = Layer("panel_getEnergyBg", frame);
    buttons.parts.offers = &offers;
    Skin(Button(
             "btn_coin", &offers, {0.5f, 0.5f}, {0, -10}, {400, 96}, "+1 for 40 coins",
             [&buttons] { buttons.ClickButton(ButtonNames::EnergyByCoin); }, 32),
         "button_primary");
    Skin(Button(
             "btn_video", &offers, {0.5f, 0.5f}, {0, -130}, {400, 96}, "+2 for a video",
             [&buttons] { buttons.ClickButton(ButtonNames::EnergyByVideo); }, 32),
         "button_secondary");

    GameObject& panel = Layer("EnergyPanel", frame);
    // The OK button lies at (0, -130), the very place of the video button, so the notice and the
    // offers would overlap if shown together. The notice starts hidden.
    GameObject& full = Layer("img_isFull_bg", &panel);
    Label(Rect("Text", &full, {0.5f, 0.5f}, {0, -20}, {500, 60}), "Your energy is full!", 34);
    Skin(Button(
             "btn_full", &full, {0.5f, 0.5f}, {0, -130}, {300, 90}, "OK",
             [&buttons] { buttons.ClickButton(ButtonNames::EnergyFull); }, 34),
         "button_primary");
    full.SetActive(false);
    buttons.parts.full = &full;
    // Made after both panels, which fill the frame, so that it lies above them.
    CloseButton(*frame, std::move(onClose));
    return layer;
}
