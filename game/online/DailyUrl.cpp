/*
 * Builds the request addresses of the daily check-in from one base URL and keeps the account id
 * that goes into them. UseSettings fills the configured base, BaseUrl picks between it and the
 * development address, and the other builders start from BaseUrl. An address built before
 * UseSettings has run therefore points to the development server.
 */
#include "game/online/DailyUrl.h"

#include "common/UrlSafeText.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Settings.h"
#include "game/contract/PreferenceKeys.h"
#include "game/contract/ServerRoutes.h"
#include "game/contract/SettingKeys.h"
#include "game/online/OnlinePreferences.h"
#include "game/online/ServerUrl.h"

namespace {

// Created on first use, so it does not depend on the order in which other static objects are set
// up.
std::string& Configured() {
    static std::string baseUrl;
    return baseUrl;
}

}  // namespace

void DailyUrl::UseSettings(const engine::Settings& settings) {
    Configured() = settings.GetString(SettingKeys::DailyBaseUrl);
}

std::string DailyUrl::BaseUrl() {
    if (!Configured().empty()) return Configured();
    return ServerUrl::Development_BaseUrl() + ":" + std::to_string(ServerUrl::Port());
}

std::string DailyUrl::User() {
    return BaseUrl() + ServerRoutes::User;
}

std::string DailyUrl::Sign_rewardlist(std::string_view user_id) {
    // Encoded, so that an & or = inside an id cannot start another query field.
    return BaseUrl() + ServerRoutes::SignRewardList + "?" + ServerFields::UserId + "=" +
           fourbeat::PercentEncode(user_id);
}

std::string DailyUrl::Sign_getreward(std::string_view user_id, std::string_view reward_id) {
    return BaseUrl() + ServerRoutes::SignGetReward + "?" + ServerFields::UserId + "=" +
           fourbeat::PercentEncode(user_id) + "&" + ServerFields::RewardId + "=" +
           fourbeat::PercentEncode(reward_id);
}

std::string DailyUrl::GetDailyUser_id() {
    engine::Preferences* preferences = OnlinePreferences::Get();
    // Without preferences the result is the same as without an account, and DeviceAccount::Ensure
    // then requests one.
    return preferences ? preferences->GetString(PreferenceKeys::DailyUserId) : std::string();
}

void DailyUrl::ForgetDailyUser_id() {
    if (engine::Preferences* preferences = OnlinePreferences::Get())
        preferences->DeleteKey(PreferenceKeys::DailyUserId);
}

void DailyUrl::GetDailyUser_id(std::string_view value) {
    engine::Preferences* preferences = OnlinePreferences::Get();
    if (!preferences) {
        engine::LogError("No preferences: the device account id is not stored.");
        return;
    }
    // A second id does not replace the first; ForgetDailyUser_id has to run before another can be
    // stored.
    if (preferences->GetString(PreferenceKeys::DailyUserId).empty())
        preferences->SetString(PreferenceKeys::DailyUserId, value);
}
