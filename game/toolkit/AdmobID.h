#pragma once
// The ad network's identifiers: the application's id and the ad units of the three tiers of
// each ad kind, plus the developer's test phone. All are settings ("AdAppId",
// "AdBannerIdHi", ..., "AdRewardIdLow", "AdTestDeviceId"); until UseSettings they hold the
// shipped values.

#include <string>

namespace engine {
class Settings;
}

namespace TavrentTools {

class AdmobID {
public:
    AdmobID() = delete;

    // Takes the values from the settings; keys that are missing keep their value.
    static void UseSettings(const engine::Settings& settings);

    static const std::string& appId();
    static const std::string& bannerId_hi();
    static const std::string& bannerId_mid();
    static const std::string& bannerId_low();
    static const std::string& interId_hi();
    static const std::string& interId_mid();
    static const std::string& interId_low();
    static const std::string& rewardId_hi();
    static const std::string& rewardId_mid();
    // The network's published sample rewarded unit: the last rung serves a test video.
    static const std::string& rewardId_low();
    // The developer's phone that gets test ads: 32 upper-case hexadecimal digits.
    static const std::string& testDeviceId();
};

}  // namespace TavrentTools
