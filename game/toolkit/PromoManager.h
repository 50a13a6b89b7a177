#pragma once
// Cross-promotion: the catalogue of the studio's other applications ("V2/GameAndroid.xml" on
// the promotion server) and their icon, GIF and banner, cached in two folders of the data
// folder. Downloads land in "Promotion/new/"; cells show "Promotion/old/", which a full update
// replaces once all its pictures have ended. Installed applications are left out.

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/services/Random.h"
#include "game/toolkit/AppData.h"
#include "game/toolkit/Singleton.h"

namespace engine {
class Settings;
}

namespace TavrentTools {

class PromoManager : public Singleton<PromoManager> {
public:
    static constexpr double RereadSeconds = 0.2;  // from the copy of a full update to its reading

    // "PromotionBaseUrl" (ends with "/"), "PromotionCatalogueUrl" (the catalogue's address).
    static void UseSettings(const engine::Settings& settings);

    int appIndex = -1;                     // last position GetAppIndex handed out
    engine::Signal<> refresh;              // the list or one of its pictures was renewed
    std::vector<AppData> appList;          // shown: from the cache, installed ones removed
    std::vector<AppData> downLoadAppList;  // a new catalogue whose pictures are being fetched
    std::vector<int> indexNums1;           // positions still to hand out in this cycle
    std::vector<int> indexNums2;           // positions handed out in this cycle
    bool isInit = false;
    bool isNewDownload = false;  // a full update is under way
    std::string newPath;         // data folder + "/Promotion/new/"
    std::string oldPath;         // data folder + "/Promotion/old/"
    int downloadCount = 0;       // picture downloads ended since the full update began
    std::string url = baseUrl;   // prefix of every picture path of the catalogue
    engine::Random random;

    void Init() override;
    void Start() override;

    // The next position of appList to show: a shuffle bag whose last entry is drawn last.
    int GetAppIndex();
    // The applications of a catalogue file, in document order; empty when it is missing. A
    // malformed document or entry ends the reading with what was read (logged).
    static std::vector<AppData> ParseXml(const std::string& path);

    void DownloadXML();
    void ParseOldPathXml();
    void DownloadAppData();
    void DownloadAppIcon(const AppData& app);
    void DownloadAppGIF(const AppData& app);
    void DownloadAppBanner(const AppData& app);
    void DownloadFinish(const std::string& fileName);

    static constexpr const char* CatalogueFile = "Game.xml";
    static constexpr int MaxDepth = 32;           // a deeper catalogue is refused whole
    static constexpr std::size_t MaxGifts = 100;  // gifts past these are left out
    static std::string IconFile(const AppData& app) { return app.packageName + "_icon_.bytes"; }
    static std::string GifFile(const AppData& app) { return app.packageName + "_gif_.bytes"; }
    static std::string BannerFile(const AppData& app) { return app.packageName + "_banner_.bytes"; }

private:
    void CatalogueDownloaded();
    void DownloadPicture(const std::string& path, const std::string& fileName);

    static inline std::string baseUrl = "http://127.0.0.1:8480/";
    static inline std::string catalogueUrl = "http://127.0.0.1:8480/V2/GameAndroid.xml";
};

}  // namespace TavrentTools
