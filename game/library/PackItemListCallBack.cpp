/*
 * Fills a reusable row with the packs of one version and turns a click on a pack button into
 * opening that pack. ScrollCellIndex stores the version's number and pack identifiers, then
 * creates, places and fills the buttons; OpenPack reads those stored values when clicked. A
 * listener knows just its button's position, so it stays right when the row is given another
 * version.
 */
#include "game/library/PackItemListCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/SceneFind.h"
#include "game/library/ColletionPanel.h"
#include "game/library/MuscPackVersion.h"

namespace {

constexpr float CardGap = 16;  // between two pack buttons, layout units

}  // namespace

PackItemListCallBack::PackItemListCallBack() {
    mVersionPackIDList.reserve(2);
}

void PackItemListCallBack::Awake() {
    AddButtons();
}

void PackItemListCallBack::UseContent(engine::GameObject& buttons) {
    content = buttons;
    AddButtons();
}

// Can be called again at no cost: a child that has a Button is taken as done, so no button gets a
// second listener and opens its pack twice.
void PackItemListCallBack::AddButtons() {
    engine::GameObject* row = content.Get();
    if (!row) return;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
        engine::GameObject& child = *row->Child(i);
        if (child.GetComponent<engine::Button>()) continue;
        // The weak pointer lets a click do nothing once this component is gone.
        child.AddComponent<engine::Button>().onClick.AddListener(
            [self = engine::Weak<PackItemListCallBack>(this), i] {
                if (self) self->OpenPack(i);
            });
    }
}

void PackItemListCallBack::OpenPack(std::size_t i) {
    // True for a click before a version was shown, when the list is still empty.
    if (i >= mVersionPackIDList.size()) return;
    // Set first, so the opened pack is in place when OpenPanel runs.
    MuscPackVersion::SetOpenneingMusicPackVersion(mVersionNumber, mVersionPackIDList[i]);
    const ColletionPanel* panel = mColletionPanel.Get();
    // Looked up again by index instead of kept as a pointer; if it is gone, the pack still opens
    // and only the title is left alone.
    const VersionInfo* version = panel ? panel->GetVersion(shownIndex) : nullptr;
    if (version && i < version->mlist.size()) ColletionPanel::ShowPackTitle(version->mlist[i]);
    ColletionPanel::OpenPanel();
}

void PackItemListCallBack::ScrollCellIndex(int idx) {
    gameObject().SetName("PackItem" + std::to_string(idx));
    const ColletionPanel* panel = mColletionPanel.Get();
    const VersionInfo* version = panel ? panel->GetVersion(idx) : nullptr;
    if (!version) return;
    shownIndex = idx;
    mVersionNumber = version->version;
    if (mVersion) mVersion->text = version->version;
    engine::Log("设置界面:" + version->version);
    engine::Log("设置" + std::to_string(version->mlist.size()) + "个Item界面");
    mVersionPackIDList.clear();
    for (const PackListItem& pack : version->mlist) mVersionPackIDList.push_back(pack.packID);

    engine::GameObject* row = content.Get();
    if (!row) return;
    // As many pack buttons as the version has packs: a button past them would open nothing.
    while (packCard && row->ChildCount() < version->mlist.size()) engine::Instantiate(packCard, row);
    // Runs after the loop above so that cards just created get their click too.
    AddButtons();
    float left = 0;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
        engine::GameObject& card = *row->Child(i);
        card.SetActive(i < version->mlist.size());
        // Goes on instead of stopping, so that the remaining surplus buttons are hidden as well.
        if (i >= version->mlist.size()) continue;
        // Side by side from the left edge of the content.
        auto& rect = engine::RectTransform::Of(card);
        // Positions are card centres: two cards 200 wide sit at 100 and 316, as the second starts
        // at 200 + 16.
        rect.SetAnchoredPosition({left + rect.Size().x / 2, rect.AnchoredPosition().y});
        left += rect.Size().x + CardGap;
        ShowPackCard(card, version->mlist[i]);
    }
}

void PackItemListCallBack::ShowPackCard(engine::GameObject& card, const PackListItem& pack) {
    SceneFind::SetText(&card, "text_packName", pack.packName);
    SceneFind::SetText(&card, "text_songCount", pack.songCount + " songs");
    engine::GameObject* cover = card.Find("img_cover");
    if (auto* image = cover ? cover->GetComponent<engine::Image>() : nullptr)
        image->sprite = ColletionPanel::PackCover(pack);
}
