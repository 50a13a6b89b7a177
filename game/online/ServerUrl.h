#pragma once
// Addresses of the game server. The base URLs, the switch and the port are settings; the
// fixed addresses and BaseUrl are computed once, on first use.

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

class ServerUrl {
public:
    ServerUrl() = delete;

    // ---- Settings ("DevelopmentBaseUrl", "ReleaseBaseUrl", "DevelopmentMode", "ServerPort")
    // Takes the values and forgets the addresses computed so far. Until called: loopback, port 80.
    static void UseSettings(const engine::Settings& settings);
    static const std::string& Development_BaseUrl();
    static const std::string& Release_BaseUrl();
    static bool DevelopmentMode();
    // Counts only before the first use; later the addresses stay (logged).
    static void DevelopmentMode(bool value);
    // Written after the base URL of every address but Url_Login_Third.
    static int Port();

    // ---- Computed on first use
    static const std::string& BaseUrl();
    // "http://host:port" of the game server: what every other address of it follows unless set.
    static std::string ServerAddress();
    static const std::string& Url_Update_start_level();
    static const std::string& Url_SongRecord();
    static const std::string& Url_Login_Third();
    static const std::string& Url_QuickLogin();
    static const std::string& Url_QuickLogin2();
    static const std::string& Url_Register();
    static const std::string& Url_UserInfoUpdate();

    // ---- Built per request; values percent-encoded
    static std::string Url_OneSongRank(std::string_view user_id, std::string_view song_id,
                                       std::string_view skip, std::string_view limit);
    static std::string Url_SongReplay(std::string_view user_id, std::string_view song_id);
    static std::string Url_Login(std::string_view account, std::string_view password);
    // Url_Login without the password segment, for the log.
    static std::string Url_Login_ForLog(std::string_view account);
    static std::string Url_GetUserInfo(std::string_view user_id, std::string_view aim_user_id);
    static std::string Url_Ranking_award(std::string_view user_id, std::string_view skip,
                                         std::string_view limit, std::string_view is_fan);
    static std::string Url_Ranking_speed(std::string_view user_id, std::string_view skip,
                                         std::string_view limit, std::string_view is_fan);
    static std::string Url_CountScoreRank(std::string_view user_id, std::string_view skip,
                                          std::string_view limit, std::string_view is_fan);
    static std::string Url_DayDailyList(std::string_view user_id);
    static std::string Url_Url_DayDailyInfo(std::string_view user_id, std::string_view reward_id);
    static std::string Url_Get_Start_Level(std::string_view user_id);
    static std::string Url_FriendList(std::string_view user_id, std::string_view skip,
                                      std::string_view limit);
    static std::string Url_SongRankingInfo(std::string_view userid, std::string_view songId,
                                           std::string_view skip, std::string_view limit,
                                           std::string_view isFan);
};
