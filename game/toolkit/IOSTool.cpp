#include "game/toolkit/IOSTool.h"

#include "engine/services/Settings.h"
#include "game/contract/SettingKeys.h"
#include "game/toolkit/AndroidCallScript.h"

namespace TavrentTools {

void IOSTool::UseSettings(const engine::Settings& settings) {
    appStoreHost = settings.GetString(SettingKeys::AppStoreHost, appStoreHost);
}

bool IOSTool::installedApk(std::string_view) {
    return false;
}

std::string IOSTool::ReviewPageUrl(std::string_view appid) {
    return "itms-apps://" + appStoreHost +
           "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + std::string(appid);
}

void IOSTool::Application_link(std::string_view appid) {
    // Without an AndroidCallScript instance nothing opens.
    if (const auto host = AndroidCallScript::getInstance()) host->View(ReviewPageUrl(appid), {});
}

}  // namespace TavrentTools
