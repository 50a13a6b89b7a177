// The main scene's collection page: one row per music-pack version with a card per pack
// (its picture, name and song count), and the song row of the pack layer.

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/library/ColletionPanel.h"
#include "game/library/PackItemCallBack.h"
#include "game/library/PackItemListCallBack.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr Color Accent{0.62f, 0.5f, 1, 1};
constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};
constexpr Color Gold{1, 0.85f, 0.3f, 1};
constexpr engine::Vec2 CardSize{200, 290};
constexpr int CardsBuilt = 2;  // a row starts with two pack cards and grows when a version has more

// The card carries no component and hands out no pointers to its children, so code that fills it
// has to reach them through the card itself. Keep the child names and their order stable.
GameObject& PackCard() {
    GameObject& card = engine::CreateObject("PackCard");
    auto& rect = engine::RectTransform::Of(card);
    // Both anchors sit on one point, so the card keeps its fixed size instead of stretching, and
    // its x position is measured from the left edge of the strip that holds it.
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.SetSize(CardSize);
    Picture(card, {0.14f, 0.11f, 0.3f, 1});
    Picture(Rect("img_cover", &card, {0.5f, 1}, {0, -100}, {184, 184}), {1, 1, 1, 1}, "default_cover")
        .raycastTarget = false;
    Label(Rect("text_packName", &card, {0.5f, 0}, {0, 72}, {192, 36}), "", 26);
    Label(Rect("text_songCount", &card, {0.5f, 0}, {0, 34}, {192, 28}), "", 20, Soft);
    return card;
}

GameObject& PackRow(ColletionPanel& panel) {
    GameObject& row = engine::CreateObject("PackItem");
    engine::RectTransform::Of(row).SetSize({670, 360});
    Picture(row, {0.06f, 0.04f, 0.14f, 0.75f});
    // The caption covers 24 to 184 units and the version text starts exactly at 184, so the two
    // read as one line.
    LeftLabel(Rect("text_caption", &row, {0, 1}, {104, -34}, {160, 44}), "Version", 30, Soft);
    engine::Text& version =
        LeftLabel(Rect("text_version", &row, {0, 1}, {244, -34}, {120, 44}), "", 34, Accent);
    // The view is 296 units high, just enough for a 290-unit card, and 642 wide, so three 200-unit
    // cards fit across before the strip has to scroll.
    GameObject& view = Rect("Scroll View", &row, {0.5f, 0}, {0, 162}, {642, 296});
    GameObject& content = Layer("Content", &Layer("Viewport", &view));
    for (int i = 0; i < CardsBuilt; ++i) engine::Instantiate(PackCard, &content);
    auto& item = row.AddComponent<PackItemListCallBack>();
    // The same function that made the first cards is handed over, so cards added later are built
    // alike.
    item.packCard = PackCard;
    item.mVersion = &version;
    item.mColletionPanel = &panel;
    // Comes last, when the content already holds its starting cards and the item has its template,
    // version text and panel.
    item.UseContent(content);
    return row;
}

}  // namespace

// Builds the page hidden and returns its panel with the list and the empty notice connected. The
// page is 1000 units high and centred 660 below the canvas top, so it spans 160 to 1160 of the
// 1280 units.
ColletionPanel& MainScene::BuildCollectionPage(GameObject& canvas) {
    GameObject& collection = Rect("Collection", &canvas, {0.5f, 1}, {0, -660}, {670, 1000});
    auto& panel = collection.AddComponent<ColletionPanel>();
    panel.mCollection = collection;
    Label(Rect("Title", &collection, {0.5f, 1}, {0, -40}, {600, 60}), "Collection", 42, Gold);
    Label(Rect("Text", &collection, {0.5f, 1}, {0, -88}, {600, 34}), "Music packs, release by release", 24,
          Soft);
    GameObject& list = Rect("packs_list", &collection, {0.5f, 1}, {0, -120}, {670, 880});
    // With the pivot on the top edge, the offset of -120 places the list's top rather than its
    // centre, so 880 units of height end exactly at the page's foot.
    engine::RectTransform::Of(list).pivot = {0.5f, 1};
    Picture(list, {0, 0, 0, 0});
    auto& scroll = list.AddComponent<engine::ScrollList>();
    // The panel is captured by reference, which holds because it sits on the page that is the
    // list's parent.
    scroll.cellTemplate = [&panel]() -> GameObject& { return PackRow(panel); };
    // Must equal the height set in PackRow. With the spacing, rows repeat every 378 units, so the
    // 880-unit list shows two whole rows and the top 124 units of a third.
    scroll.cellSize = 360;
    scroll.spacing = 18;
    GameObject& empty = Label(Rect("text_empty", &collection, {0.5f, 1}, {0, -260}, {600, 80}),
                              "No music packs yet.", 28, Soft)
                            .gameObject();
    // Switched off separately from the page, so that activating the page does not bring up the
    // notice as well.
    empty.SetActive(false);
    panel.emptyText = &empty;
    panel.packsList = &scroll;
    collection.SetActive(false);
    return panel;
}

GameObject& MainScene::PackSongCell() {
    // PackRow gives its object the same name though it carries another component, so the name
    // alone does not tell the two apart. The size below matches the pack layer's list: cellSize
    // 116, and a 640-unit frame less 40.
    GameObject& cell = engine::CreateObject("PackItem");
    engine::RectTransform::Of(cell).SetSize({600, 116});
    auto& item = cell.AddComponent<PackItemCallBack>();
    item.defaultCover = UiPicture("default_cover");
    Picture(cell, {0.1f, 0.08f, 0.2f, 0.9f});
    item.mSoundIcon = &Picture(Rect("img_cover", &cell, {0, 0.5f}, {62, 0}, {96, 96}), {1, 1, 1, 1});
    item.mSoundIcon->raycastTarget = false;
    item.mSondName = &LineLabel(Rect("text_song_name", &cell, {0, 0.5f}, {268, 18}, {280, 40}), "", 30);
    item.mArtistName =
        &LineLabel(Rect("text_artist_name", &cell, {0, 0.5f}, {268, -22}, {280, 30}), "", 22, Soft);
    GameObject& price = Rect("img_price", &cell, {1, 0.5f}, {-90, 0}, {150, 62});
    Picture(price, {1, 1, 1, 1}, "button_unlock_coin").raycastTarget = false;
    item.mPrice = &Label(Rect("text_price", &price, {0.5f, 0.5f}, {18, 0}, {100, 50}), "", 28);
    // The price text is a child of this badge, so hiding the badge hides the price too.
    item.mBuyIcon = &price;
    return cell;
}
