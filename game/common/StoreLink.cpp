/*
 * Holds the two package ids in process-wide strings that start with built-in values and can be
 * replaced from the settings.
 */
#include "game/common/StoreLink.h"

#include "engine/services/Settings.h"
#include "game/contract/SettingKeys.h"

namespace {

std::string gamePackage = "local.fourbeat.game";
std::string sisterPackage = "local.fourbeat.sister";

}  // namespace

void StoreLink::UseSettings(const engine::Settings& settings) {
    // The current id is passed as the fallback, so a missing key leaves it as it was.
    gamePackage = settings.GetString(SettingKeys::GamePackageId, gamePackage);
    sisterPackage = settings.GetString(SettingKeys::SisterGamePackageId, sisterPackage);
}

const std::string& StoreLink::GamePackageId() {
    return gamePackage;
}

const std::string& StoreLink::SisterGamePackageId() {
    return sisterPackage;
}
