/*
 * Keeps the ad identifiers in one shared object that UseSettings overwrites and the accessors
 * read. AdmobManager passes the application id on once, in Init, and reads a unit id for each
 * request. New settings therefore reach later unit requests, but the application id has to be in
 * place before Init.
 */
#include "game/toolkit/AdmobID.h"

#include <string_view>

#include "engine/services/Settings.h"
#include "game/contract/SettingKeys.h"

namespace TavrentTools {
namespace {

struct Ids {
    std::string appId = "local-app-0000000000000000~0000000000";
    std::string bannerHi = "local-banner-hi";
    std::string bannerMid = "local-banner-mid";
    std::string bannerLow = "local-banner-low";
    std::string interHi = "local-inter-hi";
    std::string interMid = "local-inter-mid";
    std::string interLow = "local-inter-low";
    std::string rewardHi = "local-reward-hi";
    std::string rewardMid = "local-reward-mid";
    std::string rewardLow = "local-reward-sample";
    std::string testDevice = "00000000000000000000000000000000";
};

// A function-local static is built on the first call, so the values exist whichever accessor or
// UseSettings comes first.
Ids& Current() {
    static Ids ids;
    return ids;
}

// The presence of the key decides, so settings that name only one tier leave the other tiers
// unchanged.
void Take(const engine::Settings& settings, std::string_view key, std::string& value) {
    if (settings.Has(key)) value = settings.GetString(key);
}

}  // namespace

void AdmobID::UseSettings(const engine::Settings& settings) {
    Ids& ids = Current();
    Take(settings, SettingKeys::AdAppId, ids.appId);
    Take(settings, SettingKeys::AdBannerIdHi, ids.bannerHi);
    Take(settings, SettingKeys::AdBannerIdMid, ids.bannerMid);
    Take(settings, SettingKeys::AdBannerIdLow, ids.bannerLow);
    Take(settings, SettingKeys::AdInterIdHi, ids.interHi);
    Take(settings, SettingKeys::AdInterIdMid, ids.interMid);
    Take(settings, SettingKeys::AdInterIdLow, ids.interLow);
    Take(settings, SettingKeys::AdRewardIdHi, ids.rewardHi);
    Take(settings, SettingKeys::AdRewardIdMid, ids.rewardMid);
    Take(settings, SettingKeys::AdRewardIdLow, ids.rewardLow);
    Take(settings, SettingKeys::AdTestDeviceId, ids.testDevice);
}

// The reference points into the static object and shows a later UseSettings as well. Nothing here
// locks, so settings belong before reads from other threads.
const std::string& AdmobID::appId() {
    return Current().appId;
}
const std::string& AdmobID::bannerId_hi() {
    return Current().bannerHi;
}
const std::string& AdmobID::bannerId_mid() {
    return Current().bannerMid;
}
const std::string& AdmobID::bannerId_low() {
    return Current().bannerLow;
}
const std::string& AdmobID::interId_hi() {
    return Current().interHi;
}
const std::string& AdmobID::interId_mid() {
    return Current().interMid;
}
const std::string& AdmobID::interId_low() {
    return Current().interLow;
}
const std::string& AdmobID::rewardId_hi() {
    return Current().rewardHi;
}
const std::string& AdmobID::rewardId_mid() {
    return Current().rewardMid;
}
const std::string& AdmobID::rewardId_low() {
    return Current().rewardLow;
}
const std::string& AdmobID::testDeviceId() {
    return Current().testDevice;
}

}  // namespace TavrentTools
