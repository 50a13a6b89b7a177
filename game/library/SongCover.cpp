#include "game/library/SongCover.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/common/PersistentData.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongLibManager.h"
#include "game/toolkit/FileTool.h"

namespace {

// Files being downloaded: a second cell of the same song waits for the first download.
std::set<std::filesystem::path>& Downloading() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

// Decoded covers by file, so scrolling does not decode a file again and again.
std::map<std::filesystem::path, std::shared_ptr<engine::Texture>>& Decoded() {
    static std::map<std::filesystem::path, std::shared_ptr<engine::Texture>> pictures;
    return pictures;
}

std::shared_ptr<engine::Texture> FromFile(const std::filesystem::path& file) {
    auto& decoded = Decoded();
    auto found = decoded.find(file);
    if (found != decoded.end()) return found->second;
    std::shared_ptr<engine::Texture> picture = TavrentTools::FileTool::GetSprite2dFromFile(file.string());
    if (picture) {
        decoded.emplace(file, picture);
    } else {
        // A cached file that is no picture is dropped, so a later showing downloads it again.
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    return picture;
}

std::shared_ptr<engine::Texture> Fallback(int index, const std::shared_ptr<engine::Texture>& defaultCover) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> shipped;
    const std::string& name = SongLibManager::getInstance().songNameList[index];
    auto found = shipped.find(name);
    if (found == shipped.end())
        found = shipped.emplace(name, ResourceFiles::Picture(ResourcePrefixes::SongCover + name)).first;
    return found->second ? found->second : defaultCover;
}

// Marks a cover download in flight for as long as its routine lives. A download whose
// cell went before it finished leaves no partial file behind.
struct DownloadMark {
    explicit DownloadMark(std::filesystem::path file) : file(std::move(file)) {
        Downloading().insert(this->file);
    }
    ~DownloadMark() {
        Downloading().erase(file);
        std::error_code error;
        if (!finished) std::filesystem::remove(file, error);
    }
    std::filesystem::path file;
    bool finished = false;
};

engine::Routine AwaitDownload(std::filesystem::path file, engine::Weak<engine::Image> cover,
                              std::function<bool()> stillShowing) {
    // Named first: GCC 12 destroys a temporary inside a co_await expression twice.
    engine::WaitUntil downloaded([file] { return !Downloading().contains(file); });
    co_await downloaded;
    engine::Image* image = cover.Get();
    if (!image || !stillShowing()) co_return;
    if (auto picture = FromFile(file)) image->sprite = picture;
}

}  // namespace

std::string SongCover::FileStem(std::string_view songID) {
    return "img" + std::string(songID.substr(0, songID.empty() ? 0 : songID.size() - 1));
}

std::filesystem::path SongCover::FilePath(std::string_view songID) {
    return PersistentData::File(FileStem(songID) + ".png");
}

void SongCover::Show(engine::Component& owner, engine::Image& cover, int index,
                     const std::shared_ptr<engine::Texture>& defaultCover,
                     std::function<bool()> stillShowing) {
    const SongLibManager& library = SongLibManager::getInstance();
    const std::filesystem::path file = FilePath(library.songIDList[index]);
    const std::string& url = library.songCoverUrlList[index];
    std::error_code error;
    // A song from outside wears its chart's own picture.
    if (const ImportedChartInfo* imported = ImportedSongs::Find(library.songIDList[index])) {
        auto picture = imported->picture.empty() ? nullptr : FromFile(imported->picture);
        cover.sprite = picture ? picture : defaultCover;
        return;
    }
    // The fallback shows until a file is there, never the cover of the song shown before.
    cover.sprite = Fallback(index, defaultCover);
    if (Downloading().contains(file)) {
        owner.StartRoutine(AwaitDownload(file, cover, std::move(stillShowing)));
    } else if (!file.empty() && std::filesystem::exists(file, error)) {
        if (auto picture = FromFile(file)) cover.sprite = picture;
    } else if (!url.empty() && !file.empty()) {
        Decoded().erase(file);
        auto mark = std::make_shared<DownloadMark>(file);
        owner.StartRoutine(TavrentTools::FileTool::DownLoadFile(url, file.string(), [mark] {
            mark->finished = true;
            Downloading().erase(mark->file);
        }));
        owner.StartRoutine(AwaitDownload(file, cover, std::move(stillShowing)));
    }
}
