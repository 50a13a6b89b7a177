#pragma once
// The collection page of the main scene: one row per music-pack version in its list
// "packs_list", and the pack layer "BuyPackMask" (of MainSceneParts) that a pack button
// opens.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/library/MusicPackManager.h"

namespace engine {
class GameObject;
class ScrollList;
class Texture;
}  // namespace engine

class ColletionPanel : public engine::Component {
public:
    engine::Weak<engine::GameObject> mCollection;  // the page; its "packs_list" lists the versions
    engine::Weak<engine::ScrollList> packsList;    // "packs_list", from the page's builder
    engine::ObjectHandle emptyText;                // "text_empty", from the page's builder
    std::vector<std::shared_ptr<const VersionInfo>> mVersionList;  // the page's copy

    // The page was switched to: loads the packs on the first time of the process, then
    // SetPanel; "text_empty" shows while there is no version to list.
    void ShowPage();
    // Takes the loaded versions and lists them from the first row.
    void SetPanel();
    // Version `index` of the page's list, or null past its end.
    const VersionInfo* GetVersion(int index) const;

    // Shows the pack's picture, name and song count at the head of the pack layer.
    static void ShowPackTitle(const PackListItem& pack);
    // Opens the pack layer over the page and lists the opened pack's songs.
    static void OpenPanel();
    // The picture of a pack (coverURL names a shipped picture), else the default cover.
    static std::shared_ptr<engine::Texture> PackCover(const PackListItem& pack);
};
