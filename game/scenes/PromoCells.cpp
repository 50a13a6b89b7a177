/*
 * Builds the two promotion pieces out of plain UI objects and leaves their content to the AppIcon
 * component. Icon stacks a moving and a still picture under a clipping mask and adds the component
 * last, when its children exist. Banner works out its whole layout from the size passed in, calls
 * Icon for its left end and then flags that icon's component as part of a banner.
 */
#include "game/scenes/PromoCells.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneParts.h"
#include "game/toolkit/AppIcon.h"

using namespace SceneParts;
using engine::GameObject;

namespace PromoCells {

GameObject& Icon(const std::string& name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                 float side, bool isDefault) {
    GameObject& cell = Rect(name, parent, anchor, position, {side, side});
    Picture(cell, {0, 0, 0, 0});
    Clickable(cell);
    GameObject& mask = Layer("mask", &cell);
    mask.AddComponent<engine::RectMask>();
    GameObject& gif = Layer("Gif", &mask);
    Picture(gif, {1, 1, 1, 1}).raycastTarget = false;
    gif.AddComponent<engine::GifPlayer>();
    Picture(Layer("Image", &mask), {1, 1, 1, 1}).raycastTarget = false;
    cell.AddComponent<TavrentTools::AppIcon>().isDefault = isDefault;
    return cell;
}

GameObject& Banner(const std::string& name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                   engine::Vec2 size) {
    GameObject& banner = Rect(name, parent, anchor, position, size);
    // Clear until the promoted game's picture arrives: offline, the page shows no empty box.
    Picture(banner, {1, 1, 1, 0}).raycastTarget = false;
    // Everything scales with the height. For a banner of 900 by 200 the icon is 140 wide and spans
    // 30 to 170, and the text starts at 200 and gets 900 - 200 - 30 = 670 units, ending 30 short
    // of the right edge.
    const float iconSide = size.y * 0.7f;
    const float textLeft = iconSide + size.y * 0.3f;
    const float textWidth = size.x - textLeft - size.y * 0.15f;
    Label(Rect("title", &banner, {0, 0.5f}, {textLeft + textWidth / 2, size.y * 0.14f},
               {textWidth, size.y * 0.3f}),
          "", static_cast<int>(size.y * 0.2f))
        .alignment = engine::TextAlignment::Left;
    Label(Rect("Info", &banner, {0, 0.5f}, {textLeft + textWidth / 2, -size.y * 0.2f},
               {textWidth, size.y * 0.3f}),
          "", static_cast<int>(size.y * 0.12f), {0.85f, 0.85f, 0.95f, 1})
        .alignment = engine::TextAlignment::Left;
    GameObject& touch = Layer("touchArea", &banner);
    Picture(touch, {0, 0, 0, 0});
    Clickable(touch);
    // Comes after the touch area, so that the icon lies on top and takes its own taps.
    GameObject& icon = Icon("AppIcon", &banner, {0, 0.5f}, {size.y * 0.15f + iconSide / 2, 0}, iconSide);
    icon.GetComponent<TavrentTools::AppIcon>()->isBanner = true;
    return banner;
}

}  // namespace PromoCells
