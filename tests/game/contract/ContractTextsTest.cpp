// The texts that outlive a build: a player's saved entries are found by their preference
// keys, and the shipped settings file is read by the settings' names.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FileText.h"
#include "game/contract/PreferenceKeys.h"
#include "game/contract/SettingKeys.h"

namespace {

// Each text is written out a second time here on purpose: changing a constant in PreferenceKeys
// fails this test, where a comparison of the constant with itself would not. A changed text would
// leave values already saved under the old one unfound.
TEST(PreferenceKeys, HoldTheTextsSavedDataIsStoredUnder) {
    namespace K = PreferenceKeys;
    // Spelling and case both count, and they are not uniform: "userID" and "isFirstPlay" start in
    // lower case, "IsAccept" does not. For the prefixes only the fixed part is held here.
    const struct {
        const char* key;
        const char* stored;
    } keys[] = {
        {K::IsAccept, "IsAccept"},
        {K::UserId, "userID"},
        {K::IsFirstPlay, "isFirstPlay"},
        {K::PlayerCoin, "PlayerCoin"},
        {K::PlayerStar, "PlayerStar"},
        {K::PlayerEnergy, "PlayerEnergy"},
        {K::EnergyTimeCount, "energyTimeCount"},
        {K::PlayerShake, "PlayerShake"},
        {K::PlayerTiming, "PlayerTiming"},
        {K::VisualOffset, "VisualOffset"},
        {K::HitErrorBar, "HitErrorBar"},
        {K::IsPlayerRated, "isPlayerRated"},
        {K::ShowRateDay, "showRateDay"},
        {K::ScrollSpeed, "ScrollSpeed"},
        {K::LaneKeyPrefix, "LaneKey_"},
        {K::LaneCover, "LaneCover"},
        {K::MusicVolume, "MusicVolume"},
        {K::EffectsVolume, "EffectsVolume"},
        {K::MusicOn, "MusicOn"},
        {K::EffectsOn, "EffectsOn"},
        {K::FullScreen, "FullScreen"},
        {K::WindowX, "WindowX"},
        {K::WindowY, "WindowY"},
        {K::WindowWidth, "WindowWidth"},
        {K::WindowHeight, "WindowHeight"},
        {K::FavoritePrefix, "PlayerFavorite"},
        {K::UnlockPrefix, "SongIsLock"},
        {K::StarPrefix, "SongStar"},
        {K::FacebookIsLoggedIn, "TavrentTools_facebookIsLoggedIn"},
        {K::FacebookId, "TavrentTools_facebookID"},
        {K::FacebookName, "TavrentTools_facebookName"},
        {K::FacebookAvatarPath, "TavrentTools_facebookAvatarPath"},
        {K::FacebookAvatarUrl, "TavrentTools_facebookAvatarUrl"},
        {K::ServerToken, "ServerToken"},
        {K::DailyChecked, "Daily_Checked"},
        {K::DailyUserId, "Daily_userid"},
    };
    // One side is made a std::string so that the characters are compared; two char pointers would
    // be compared by address.
    for (const auto& entry : keys) EXPECT_EQ(std::string(entry.key), entry.stored);
}

TEST(SettingKeys, EachIsAnEntryOfTheShippedSettingsFile) {
    // With false as the last argument a syntax error throws nothing and gives a discarded value,
    // which the check below turns into a failure.
    const auto settings = nlohmann::json::parse(
        FileText(std::filesystem::path(FOURBEAT_ASSETS) / "settings.json"), nullptr, false);
    // Stops here for a broken file, which would otherwise fail once for every key below.
    ASSERT_TRUE(settings.is_object());
    namespace K = SettingKeys;
    // Only the presence of a name is checked, not its value or type. An entry in the file that is
    // not listed here goes unnoticed, so a new setting has to be added to this list as well.
    for (const char* key :
         {K::DevelopmentBaseUrl,  K::ReleaseBaseUrl,   K::DevelopmentMode,  K::ServerPort,
          K::DailyBaseUrl,        K::AdAppId,          K::AdBannerIdHi,     K::AdBannerIdMid,
          K::AdBannerIdLow,       K::AdInterIdHi,      K::AdInterIdMid,     K::AdInterIdLow,
          K::AdRewardIdHi,        K::AdRewardIdMid,    K::AdRewardIdLow,    K::AdTestDeviceId,
          K::AnalyticsKey,        K::AnalyticsChannel, K::DocumentsHost,    K::GamePackageId,
          K::SisterGamePackageId, K::AppStoreHost,     K::PromotionBaseUrl, K::PromotionCatalogueUrl,
          K::ThumbnailHost,       K::MusicPackInfoUrl, K::Offline}) {
        EXPECT_TRUE(settings.contains(key)) << key;
    }
}

}  // namespace
