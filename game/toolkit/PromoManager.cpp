#include "game/toolkit/PromoManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/services/Http.h"
#include "engine/services/Settings.h"
#include "game/common/PersistentData.h"
#include "game/contract/ResourcePrefixes.h"
#include "game/contract/SettingKeys.h"
#include "game/toolkit/FileTool.h"
#include "game/toolkit/PlatformTool.h"

namespace TavrentTools {
namespace {

// The text of the element and everything below it, as one string.
std::string InnerText(const pugi::xml_node& element) {
    // Text is joined in document order and other node kinds are skipped: "A" followed by a nested
    // element holding "B" gives "AB".
    std::string text;
    for (const pugi::xml_node& node : element.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        else if (node.type() == pugi::node_element)
            text += InnerText(node);
    }
    return text;
}

// How deep the elements of the document go, walked without recursion.
int Depth(const pugi::xml_document& document) {
    int depth = 0, deepest = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        deepest = std::max(deepest, depth + 1);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
        if (depth < 0) break;
    }
    return deepest;
}

// Package names also name cache files: a dotted name and nothing that could leave the folder.
bool IsPackageName(const std::string& name) {
    // The limit of 200 leaves room for the suffixes: with "_banner_.bytes" a name reaches 214
    // characters. The parameter is unsigned because isalnum is undefined for negative values.
    return !name.empty() && name.size() <= 200 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

std::string Folder(const char* name) {
    const std::filesystem::path folder =
        PersistentData::File(std::string(ResourcePrefixes::Promotion) + name + "/");
    return folder.empty() ? std::string() : folder.string();
}

}  // namespace

void PromoManager::UseSettings(const engine::Settings& settings) {
    baseUrl = settings.GetString(SettingKeys::PromotionBaseUrl, baseUrl);
    catalogueUrl = settings.GetString(SettingKeys::PromotionCatalogueUrl, baseUrl + "V2/GameAndroid.xml");
}

void PromoManager::Init() {
    if (isInit) return;
    isInit = true;
    engine::Log("PromoManager Init");
}

void PromoManager::Start() {
    newPath = Folder("new");
    oldPath = Folder("old");
    // Two error codes, because a successful second call would clear the failure of the first.
    std::error_code newError, oldError;
    if (!newPath.empty()) {
        std::filesystem::create_directories(newPath, newError);
        std::filesystem::create_directories(oldPath, oldError);
    }
    if (newPath.empty() || newError || oldError) {
        engine::LogWarning("PromoManager: no cache folder for the promotions; none are shown");
        return;
    }
    DownloadXML();
    ParseOldPathXml();
}

void PromoManager::DownloadXML() {
    StartRoutine(FileTool::DownLoadFile(
        catalogueUrl, newPath + CatalogueFile, [this] { CatalogueDownloaded(); }, {},
        engine::HttpLimits::Catalogue));
}

void PromoManager::CatalogueDownloaded() {
    // A failed download arrives here too. With no catalogue in the new folder the comparison is
    // false, the parsed list is empty and the update ends below.
    if (FileTool::CompareFiles(newPath + CatalogueFile, oldPath + CatalogueFile)) return;
    isNewDownload = true;
    downloadCount = 0;
    downLoadAppList = ParseXml(newPath + CatalogueFile);
    // Nothing to fetch: the update ends at once and the cache stays as it is.
    if (downLoadAppList.empty()) {
        isNewDownload = false;
        return;
    }
    DownloadAppData();
}

void PromoManager::DownloadAppData() {
    for (const AppData& app : downLoadAppList) {
        DownloadAppIcon(app);
        DownloadAppGIF(app);
        DownloadAppBanner(app);
    }
}

void PromoManager::DownloadAppIcon(const AppData& app) {
    DownloadPicture(app.iconPath, IconFile(app));
}

void PromoManager::DownloadAppGIF(const AppData& app) {
    DownloadPicture(app.gifPath, GifFile(app));
}

void PromoManager::DownloadAppBanner(const AppData& app) {
    DownloadPicture(app.bannerPath, BannerFile(app));
}

void PromoManager::DownloadPicture(const std::string& path, const std::string& fileName) {
    // fileName is captured by copy: the argument is a temporary that is gone when the download
    // ends.
    StartRoutine(FileTool::DownLoadFile(url + path, newPath + fileName,
                                        [this, fileName] { DownloadFinish(fileName); }));
}

void PromoManager::DownloadFinish(const std::string& fileName) {
    ++downloadCount;
    // Failed downloads count as well, so a picture that cannot be fetched does not hold the update
    // open. With 4 applications the copy runs at count 12.
    if (isNewDownload && downloadCount == 3 * static_cast<int>(downLoadAppList.size())) {
        // The catalogue is copied along with the pictures, so the next comparison finds both files
        // equal until the server's copy changes. Files in the old folder that have no new
        // counterpart stay.
        FileTool::CopyFiles(newPath, oldPath);
        isNewDownload = false;
        After(RereadSeconds, [this] { ParseOldPathXml(); });
        return;
    }
    // During a full update a finished picture waits in the new folder and goes over with the rest.
    if (isNewDownload) return;
    FileTool::CopyFile(newPath + fileName, oldPath + fileName);
    if (refresh.ListenerCount() > 0) {
        engine::Log("调用刷新数据2");
        refresh.Invoke();
    }
}

void PromoManager::ParseOldPathXml() {
    appList = ParseXml(oldPath + CatalogueFile);
    // Positions of a list that is gone mean nothing for the new one.
    indexNums1.clear();
    indexNums2.clear();
    for (auto app = appList.begin(); app != appList.end();) {
        if (PlatformTool::installedApk(app->packageName)) {
            engine::Log("删除" + app->name);
            // erase returns the following entry, so only the path that keeps an entry advances the
            // iterator.
            app = appList.erase(app);
            continue;
        }
        const std::string icon = oldPath + IconFile(*app);
        const std::string gif = oldPath + GifFile(*app);
        const std::string banner = oldPath + BannerFile(*app);
        std::error_code error;
        // Missing pictures must be requested before the assignments below, which replace the
        // server paths with local ones. The local paths are set even if the file has yet to
        // arrive; DownloadFinish raises refresh then.
        if (!std::filesystem::exists(icon, error)) DownloadAppIcon(*app);
        if (!std::filesystem::exists(gif, error)) DownloadAppGIF(*app);
        if (!std::filesystem::exists(banner, error)) DownloadAppBanner(*app);
        app->iconPath = icon;
        app->gifPath = gif;
        app->bannerPath = banner;
        ++app;
    }
    if (refresh.ListenerCount() > 0) {
        engine::Log("调用刷新数据1");
        refresh.Invoke();
    }
}

// With three applications the bag starts as 0, 1, 2; drawing k = 1 returns 1, leaves 0 and 2, and
// notes 1 as used. An empty list also returns 0, so callers must check appList before indexing.
int PromoManager::GetAppIndex() {
    if (appList.empty()) return 0;
    if (indexNums1.empty()) {
        // A finished cycle has used as many positions as the list holds, and these refill the bag.
        // Otherwise, as on the first call or after a reread cleared both lists, it is numbered
        // afresh.
        if (indexNums2.size() == appList.size()) {
            indexNums1 = indexNums2;
        } else {
            for (int i = 0; i < static_cast<int>(appList.size()); ++i) indexNums1.push_back(i);
        }
        indexNums2.clear();
    }
    const int k = random.NextInt(0, static_cast<int>(indexNums1.size()) - 1);
    appIndex = indexNums1[static_cast<std::size_t>(k)];
    indexNums2.push_back(appIndex);
    indexNums1.erase(indexNums1.begin() + k);
    return appIndex;
}

std::vector<AppData> PromoManager::ParseXml(const std::string& path) {
    std::vector<AppData> apps;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return apps;
    std::string reason;
    const std::optional<std::string> text =
        engine::ReadRegularFile(path, engine::HttpLimits::Catalogue, &reason);
    if (!text) {
        engine::LogError("the promotion catalogue is not read: " + reason);
        return apps;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (Depth(document) > MaxDepth) {
        engine::LogError("the promotion catalogue nests deeper than " + std::to_string(MaxDepth) +
                         " elements; none of it is read");
        return apps;
    }
    // What was parsed before a fault is kept; the entry it cut short stops the reading below.
    if (!parsed)
        engine::LogError(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    for (const pugi::xpath_node& found : document.select_nodes("//gift")) {
        const pugi::xml_node gift = found.node();
        constexpr const char* Children[] = {"title",          "info",         "packagename",
                                            "icon_imagePath", "icon_gifPath", "icon_bannerPath"};
        for (const char* child : Children) {
            if (!gift.child(child)) {
                engine::LogError(std::string("a gift without \"") + child +
                                 "\"; the catalogue is read up to it");
                return apps;
            }
        }
        AppData app{.name = InnerText(gift.child("title")),
                    .packageName = InnerText(gift.child("packagename")),
                    .description = InnerText(gift.child("info")),
                    .gifPath = InnerText(gift.child("icon_gifPath")),
                    .iconPath = InnerText(gift.child("icon_imagePath")),
                    .bannerPath = InnerText(gift.child("icon_bannerPath"))};
        if (apps.size() == MaxGifts) {
            engine::LogError("the promotion catalogue holds more than " + std::to_string(MaxGifts) +
                             " gifts; the first are read");
            return apps;
        }
        if (!IsPackageName(app.packageName)) {
            engine::LogError("a gift with the package name \"" + app.packageName + "\" is left out");
            continue;
        }
        app.appId = app.packageName;
        apps.push_back(std::move(app));
    }
    return apps;
}

}  // namespace TavrentTools
