#pragma once
// Addresses of the daily check-in and device-account requests, and the stored account id.

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

class DailyUrl {
public:
    DailyUrl() = delete;

    // ---- Settings ("DailyBaseUrl")
    // Empty or absent: the development base URL, ":" and the server port, whatever
    // DevelopmentMode says.
    static void UseSettings(const engine::Settings& settings);
    // Including the port.
    static std::string BaseUrl();

    static std::string User();
    static std::string Sign_rewardlist(std::string_view user_id);
    static std::string Sign_getreward(std::string_view user_id, std::string_view reward_id);

    // ---- "Daily_userid": the device account's id; written only while still empty
    static std::string GetDailyUser_id();
    static void GetDailyUser_id(std::string_view value);
    // Forgets the stored device account id, so the next start makes a new account.
    static void ForgetDailyUser_id();
};
