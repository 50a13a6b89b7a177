/*
 * Fills the collection page and the pack layer that opens over it. ShowPage starts the pack load
 * once, has SetPanel copy the version list, and shows the empty note when that copy holds nothing.
 * ShowPackTitle and OpenPanel are static and work on the current scene's parts; they read the
 * opened pack's version and song ids from MuscPackVersion, so those must be set before the calls.
 */
#include "game/library/ColletionPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/GameLayerManager.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/library/MainSceneParts.h"
#include "game/library/MuscPackVersion.h"

namespace {

// The versions are read once per process: every load appends them again.
bool packsLoaded = false;

// The pack layer's frame: its title, one song row (with its gap) per song, its full height.
constexpr float PackFrameHead = 264;
constexpr float PackRowStep = 126;
constexpr float PackFrameHeight = 980;

}  // namespace

void ColletionPanel::ShowPage() {
    if (!packsLoaded) {
        packsLoaded = true;
        MusicPackManager::Init();
        MusicPackManager::RequestInfoFormServer();
    }
    SetPanel();
    // A resource that gave no version leaves the page with a word instead of a blank.
    if (engine::GameObject* empty = emptyText.Get()) empty->SetActive(mVersionList.empty());
}

void ColletionPanel::SetPanel() {
    // The copy shares ownership of each version, so a pointer from GetVersion stays good at least
    // until this assignment runs again.
    mVersionList = MusicPackManager::GetVersionList();
    if (mVersionList.empty()) return;
    engine::ScrollList* scroll = packsList.Get();
    if (!scroll) return;
    scroll->SetTotalCount(static_cast<int>(mVersionList.size()));
    scroll->RefillCells();
}

const VersionInfo* ColletionPanel::GetVersion(int index) const {
    // The size is cast to int to keep the comparison signed; a negative or too large index gives
    // null.
    if (index < 0 || index >= static_cast<int>(mVersionList.size())) return nullptr;
    return mVersionList[index].get();
}

void ColletionPanel::ShowPackTitle(const PackListItem& pack) {
    const MainSceneParts& scene = MainSceneParts::Current();
    if (!scene.packLayer) return;
    if (engine::Text* name = scene.packName.Get()) name->text = pack.packName;
    if (engine::Text* info = scene.packInfo.Get())
        info->text = "Version " + MuscPackVersion::mOpenningMusicPackVersion() + "  \xC2\xB7  " +
                     pack.songCount + " songs";
    if (engine::Image* image = scene.packCover.Get()) image->sprite = PackCover(pack);
}

void ColletionPanel::OpenPanel() {
    EngineCalls::PlaySound("popIn");
    const MainSceneParts& scene = MainSceneParts::Current();
    engine::GameObject* layer = scene.packLayer.Get();
    if (!layer) return;
    GameLayerManager::Open(*layer);
    engine::ScrollList* scroll = scene.packSongs.Get();
    if (!scroll) return;
    const auto& ids = MuscPackVersion::mOpennengMusciIDs();
    // Without a list of ids the count is 0, which lists no rows and leaves the frame at its head
    // height of 264.
    const int count = ids ? static_cast<int>(ids->size()) : 0;
    // The frame fits the pack's songs, up to its full height.
    if (engine::GameObject* frame = scene.packFrame.Get()) {
        auto& rect = engine::RectTransform::Of(*frame);
        // The width is kept and only the height follows the songs: 3 songs give 264 + 126 * 3 =
        // 642, while 6 would give 1020 and are held at 980.
        rect.SetSize({rect.Size().x, std::min(PackFrameHeight, PackFrameHead + PackRowStep * count)});
    }
    scroll->SetTotalCount(count);
    scroll->RefillCells();
}

std::shared_ptr<engine::Texture> ColletionPanel::PackCover(const PackListItem& pack) {
    std::shared_ptr<engine::Texture> picture =
        pack.coverURL.empty() ? nullptr : ResourceFiles::Picture(pack.coverURL);
    // A picture that is named but cannot be had falls back to the default cover, just as an empty
    // name does.
    return picture ? picture : ResourceFiles::Picture(std::string(ResourcePrefixes::Ui) + "default_cover");
}
