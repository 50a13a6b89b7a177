#include "game/online/ServerUrl.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "common/UrlSafeText.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "game/contract/ServerRoutes.h"
#include "game/contract/SettingKeys.h"

namespace {

constexpr int DefaultPort = 80;

struct Config {
    std::string developmentBaseUrl = "http://127.0.0.1";
    std::string releaseBaseUrl = "http://127.0.0.1";
    bool developmentMode = true;
    int port = DefaultPort;
};

struct Addresses {
    std::string baseUrl;
    std::string updateStartLevel;
    std::string songRecord;
    std::string loginThird;
    std::string quickLogin;
    std::string quickLogin2;
    std::string registerUser;
    std::string userInfoUpdate;
};

Config& Current() {
    static Config config;
    return config;
}

std::optional<Addresses>& Computed() {
    static std::optional<Addresses> addresses;
    return addresses;
}

const Addresses& Fixed() {
    auto& addresses = Computed();
    if (!addresses) {
        const Config& config = Current();
        Addresses a;
        a.baseUrl = config.developmentMode ? config.developmentBaseUrl : config.releaseBaseUrl;
        const std::string withPort = a.baseUrl + ":" + std::to_string(config.port);
        a.updateStartLevel = withPort + ServerRoutes::SignRecord;
        a.songRecord = withPort + ServerRoutes::SongRecord;
        a.loginThird = a.baseUrl + ServerRoutes::Third;
        a.quickLogin = withPort + ServerRoutes::User;
        a.quickLogin2 = withPort + ServerRoutes::UserV2;
        a.registerUser = withPort + ServerRoutes::UserRegister;
        a.userInfoUpdate = withPort + ServerRoutes::UserUpdate;
        addresses = std::move(a);
    }
    return *addresses;
}

using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// B, the port, the path, then the query in the order given.
std::string Address(std::string_view path, Query query) {
    std::string url = Fixed().baseUrl + ":" + std::to_string(Current().port);
    url += path;
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator;
        url += name;
        url += '=';
        url += fourbeat::PercentEncode(value);
        separator = '&';
    }
    return url;
}

}  // namespace

void ServerUrl::UseSettings(const engine::Settings& settings) {
    Config config;
    config.developmentBaseUrl =
        settings.GetString(SettingKeys::DevelopmentBaseUrl, config.developmentBaseUrl);
    config.releaseBaseUrl = settings.GetString(SettingKeys::ReleaseBaseUrl, config.releaseBaseUrl);
    config.developmentMode = settings.GetBool(SettingKeys::DevelopmentMode, config.developmentMode);
    config.port = settings.GetInt(SettingKeys::ServerPort, DefaultPort);
    if (config.port < 1 || config.port > 65535) {
        engine::LogError("ServerPort " + std::to_string(config.port) + " is not a port; 80 is used.");
        config.port = DefaultPort;
    }
    Current() = std::move(config);
    Computed().reset();
}

const std::string& ServerUrl::Development_BaseUrl() {
    return Current().developmentBaseUrl;
}

const std::string& ServerUrl::Release_BaseUrl() {
    return Current().releaseBaseUrl;
}

bool ServerUrl::DevelopmentMode() {
    return Current().developmentMode;
}

void ServerUrl::DevelopmentMode(bool value) {
    if (Computed() && value != Current().developmentMode) {
        engine::LogWarning("ServerUrl.DevelopmentMode changed after the addresses were fixed; they stay.");
    }
    Current().developmentMode = value;
}

int ServerUrl::Port() {
    return Current().port;
}

std::string ServerUrl::ServerAddress() {
    const Config& config = Current();
    return (config.developmentMode ? config.developmentBaseUrl : config.releaseBaseUrl) + ":" +
           std::to_string(config.port);
}

const std::string& ServerUrl::BaseUrl() {
    return Fixed().baseUrl;
}
const std::string& ServerUrl::Url_Update_start_level() {
    return Fixed().updateStartLevel;
}
const std::string& ServerUrl::Url_SongRecord() {
    return Fixed().songRecord;
}
const std::string& ServerUrl::Url_Login_Third() {
    return Fixed().loginThird;
}
const std::string& ServerUrl::Url_QuickLogin() {
    return Fixed().quickLogin;
}
const std::string& ServerUrl::Url_QuickLogin2() {
    return Fixed().quickLogin2;
}
const std::string& ServerUrl::Url_Register() {
    return Fixed().registerUser;
}
const std::string& ServerUrl::Url_UserInfoUpdate() {
    return Fixed().userInfoUpdate;
}

std::string ServerUrl::Url_OneSongRank(std::string_view user_id, std::string_view song_id,
                                       std::string_view skip, std::string_view limit) {
    return Address(ServerRoutes::SongRecord, {{ServerFields::UserId, user_id},
                                              {ServerFields::SongId, song_id},
                                              {ServerFields::Skip, skip},
                                              {ServerFields::Limit, limit}});
}

std::string ServerUrl::Url_SongReplay(std::string_view user_id, std::string_view song_id) {
    return Address(ServerRoutes::SongReplay,
                   {{ServerFields::UserId, user_id}, {ServerFields::SongId, song_id}});
}

std::string ServerUrl::Url_Login(std::string_view account, std::string_view password) {
    return Url_Login_ForLog(account) + "/" + fourbeat::PercentEncode(password);
}

std::string ServerUrl::Url_Login_ForLog(std::string_view account) {
    return Address(std::string(ServerRoutes::User) + "/" + fourbeat::PercentEncode(account), {});
}

std::string ServerUrl::Url_GetUserInfo(std::string_view user_id, std::string_view aim_user_id) {
    return Address(ServerRoutes::UserMsg,
                   {{ServerFields::UserId, user_id}, {ServerFields::AimUserId, aim_user_id}});
}

std::string ServerUrl::Url_Ranking_award(std::string_view user_id, std::string_view skip,
                                         std::string_view limit, std::string_view is_fan) {
    return Address(ServerRoutes::RankAward, {{ServerFields::UserId, user_id},
                                             {ServerFields::Skip, skip},
                                             {ServerFields::Limit, limit},
                                             {ServerFields::IsFan, is_fan}});
}

std::string ServerUrl::Url_Ranking_speed(std::string_view user_id, std::string_view skip,
                                         std::string_view limit, std::string_view is_fan) {
    return Address(ServerRoutes::RankSpeed, {{ServerFields::UserId, user_id},
                                             {ServerFields::Skip, skip},
                                             {ServerFields::Limit, limit},
                                             {ServerFields::IsFan, is_fan}});
}

std::string ServerUrl::Url_CountScoreRank(std::string_view user_id, std::string_view skip,
                                          std::string_view limit, std::string_view is_fan) {
    return Address(ServerRoutes::SongRecordAll, {{ServerFields::UserId, user_id},
                                                 {ServerFields::Skip, skip},
                                                 {ServerFields::Limit, limit},
                                                 {ServerFields::IsFan, is_fan}});
}

std::string ServerUrl::Url_DayDailyList(std::string_view user_id) {
    return Address(ServerRoutes::SignRewardList, {{ServerFields::UserId, user_id}});
}

std::string ServerUrl::Url_Url_DayDailyInfo(std::string_view user_id, std::string_view reward_id) {
    return Address(ServerRoutes::SignGetReward,
                   {{ServerFields::UserId, user_id}, {ServerFields::RewardId, reward_id}});
}

std::string ServerUrl::Url_Get_Start_Level(std::string_view user_id) {
    return Address(ServerRoutes::SignGetRecord, {{ServerFields::UserId, user_id}});
}

std::string ServerUrl::Url_FriendList(std::string_view user_id, std::string_view skip,
                                      std::string_view limit) {
    return Address(
        ServerRoutes::Fans,
        {{ServerFields::UserId, user_id}, {ServerFields::Skip, skip}, {ServerFields::Limit, limit}});
}

std::string ServerUrl::Url_SongRankingInfo(std::string_view userid, std::string_view songId,
                                           std::string_view skip, std::string_view limit,
                                           std::string_view isFan) {
    return Address(ServerRoutes::SongRecord, {{ServerFields::UserId, userid},
                                              {ServerFields::SongId, songId},
                                              {ServerFields::Skip, skip},
                                              {ServerFields::Limit, limit},
                                              {ServerFields::IsFan, isFan}});
}
