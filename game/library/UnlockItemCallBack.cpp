/*
 * Fills the cells that present newly unlocked songs, taking ids from the player's ready list and
 * details from the catalogue. Binding the last entry empties the ready list, so the cell works
 * from its own `id` and `index` afterwards. The cover comes from the picture cache, or is
 * downloaded while the default cover shows.
 */
#include "game/library/UnlockItemCallBack.h"

#include <filesystem>
#include <system_error>

#include "common/UrlSafeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/DownloadPicMgr.h"
#include "game/contract/SettingKeys.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SongCover.h"
#include "game/library/SongLibManager.h"
#include "game/online/ServerUrl.h"
#include "game/player/PlayerLocalData.h"

void UnlockItemCallBack::ScrollCellIndex(int idx) {
    std::vector<std::string>& ready = PlayerLocalData::ReadyUnlockList();
    if (idx < 0 || idx >= static_cast<int>(ready.size())) return;
    engine::GameObject& cell = gameObject();
    cell.SetName("UnlockItem" + std::to_string(idx));
    id = ready[idx];
    const SongLibManager& library = SongLibManager::getInstance();
    index = library.IndexOf(id);
    if (index < 0) return;
    if (engine::Text* name = parts.songName.Get()) name->text = library.songNameList[index];
    if (engine::Text* artist = parts.artistName.Get()) artist->text = library.artistNameList[index];
    if (engine::Button* button = parts.play.Get()) {
        // Removes the action of the song this cell showed before, which would otherwise start as
        // well.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([menu = parts.menu, song = id, at = index] {
            if (MainSceneButtonController* buttons = menu.Get()) buttons->PlayCatalogueSong(song, at);
        });
    }
    // With 3 entries, row 2 gives 2 + 1 = 3 and clears the list. `ready` refers to the player's
    // own list, not a copy, so a later call stops at the range check and leaves the cell as it is.
    if (static_cast<int>(ready.size()) == idx + 1) ready.clear();
    if (engine::Image* image = parts.cover.Get()) ShowCover(*image);
}

void UnlockItemCallBack::UseSettings(const engine::Settings& settings) {
    // Empty or unset: the game server serves them.
    thumbnailHost = settings.GetString(SettingKeys::ThumbnailHost);
    if (thumbnailHost.empty()) thumbnailHost = ServerUrl::ServerAddress();
}

// The host is joined as it stands: "host" and video "ab1" give "host/vi/ab1/hqdefault.jpg".
// UseSettings has to set the host before covers are shown.
std::string UnlockItemCallBack::ThumbnailUrl(const std::string& videoId) {
    return thumbnailHost + "/vi/" + fourbeat::PercentEncode(videoId) + "/hqdefault.jpg";
}

void UnlockItemCallBack::ShowCover(engine::Image& cover) {
    const std::string name = SongCover::FileStem(id);
    DownloadPicMgr& pictures = DownloadPicMgr::Instance();
    std::error_code error;
    if (std::filesystem::exists(DownloadPicMgr::CachePath(name), error)) {
        cover.sprite =
            pictures.GetLocalPicToSprite(name, DownloadPicMgr::CropWidth, DownloadPicMgr::CropHeight);
        // A cached file that yields no picture falls back to the default cover.
        if (!cover.sprite) cover.sprite = defaultCover;
        return;
    }
    // Never the cover of the song the recycled cell showed before.
    cover.sprite = defaultCover;
    const SongLibManager& library = SongLibManager::getInstance();
    // A list shorter than the catalogue gives an empty string here. Only the upper bound needs a
    // test, since ScrollCellIndex returns early for a negative `index`.
    auto entry = [this](const std::vector<std::string>& list) {
        return index < static_cast<int>(list.size()) ? list[index] : std::string();
    };
    const std::string coverUrl = entry(library.songCoverUrlList);
    // The song's own cover address wins; the video thumbnail is used only when that is empty.
    const std::string url = coverUrl.empty() ? ThumbnailUrl(entry(library.songVideoIDList)) : coverUrl;
    // Run on the manager, so the cache fills also when the cell goes first.
    pictures.StartRoutine(pictures.DownloadPNG(
        url, name, engine::Weak<engine::Component>(this),
        [self = engine::Weak<UnlockItemCallBack>(this), image = engine::Weak<engine::Image>(cover),
         song = id](std::shared_ptr<engine::Texture> picture) {
            if (self && self->id == song && image) image->sprite = std::move(picture);
        }));
}
