/*
 * Builds the game's request addresses and compares them, character for character, with the strings
 * the servers expect. Three sources are checked against each other: ServerUrl for the game server,
 * DailyUrl for check-in and UnlockItemCallBack for thumbnails, the last two falling back on the
 * game server's base and port. Order matters throughout, because ServerUrl settles on a base when
 * its first address is built. Settings and the development switch therefore come before the first
 * address in a test, except where the late switch is itself the subject.
 */
#include <functional>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "game/library/UnlockItemCallBack.h"
#include "game/online/DailyUrl.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerUrl.h"

namespace {

// One address and the text expected after the base. The address is held as a function rather than
// a string, so making the list builds nothing and the base stays open until a test calls build().
struct AddressCase {
    const char* name;
    std::function<std::string()> build;
    // The port belongs to the suffix because not every address has one: Url_Login_Third is the
    // bare base followed by "/third".
    const char* suffix;  // after the base URL
};

// Arguments differ within a row where they can, such as "57", "s1", "0", "20" for Url_OneSongRank,
// so two swapped parameters would show in the result.
std::vector<AddressCase> Addresses() {
    return {
        {"Url_Update_start_level", [] { return ServerUrl::Url_Update_start_level(); }, ":8080/sign/record"},
        {"Url_SongRecord", [] { return ServerUrl::Url_SongRecord(); }, ":8080/song/record"},
        {"Url_Login_Third", [] { return ServerUrl::Url_Login_Third(); }, "/third"},
        {"Url_QuickLogin", [] { return ServerUrl::Url_QuickLogin(); }, ":8080/user"},
        {"Url_QuickLogin2", [] { return ServerUrl::Url_QuickLogin2(); }, ":8080/v2/user"},
        {"Url_Register", [] { return ServerUrl::Url_Register(); }, ":8080/user/register"},
        {"Url_UserInfoUpdate", [] { return ServerUrl::Url_UserInfoUpdate(); }, ":8080/userupdate"},
        {"Url_OneSongRank", [] { return ServerUrl::Url_OneSongRank("57", "s1", "0", "20"); },
         ":8080/song/record?user_id=57&song_id=s1&skip=0&limit=20"},
        {"Url_SongReplay", [] { return ServerUrl::Url_SongReplay("57", "s1"); },
         ":8080/song/replay?user_id=57&song_id=s1"},
        {"Url_Login", [] { return ServerUrl::Url_Login("acc", "pw"); }, ":8080/user/acc/pw"},
        {"Url_GetUserInfo", [] { return ServerUrl::Url_GetUserInfo("1", "2"); },
         ":8080/user/msg?user_id=1&aim_user_id=2"},
        {"Url_Ranking_award", [] { return ServerUrl::Url_Ranking_award("1", "0", "10", "0"); },
         ":8080/rank/award?user_id=1&skip=0&limit=10&is_fan=0"},
        {"Url_Ranking_speed", [] { return ServerUrl::Url_Ranking_speed("1", "5", "10", "1"); },
         ":8080/rank/speed?user_id=1&skip=5&limit=10&is_fan=1"},
        {"Url_CountScoreRank", [] { return ServerUrl::Url_CountScoreRank("1", "0", "3", "0"); },
         ":8080/song/record/all?user_id=1&skip=0&limit=3&is_fan=0"},
        {"Url_DayDailyList", [] { return ServerUrl::Url_DayDailyList("9"); },
         ":8080/sign/rewardlist?user_id=9"},
        {"Url_Url_DayDailyInfo", [] { return ServerUrl::Url_Url_DayDailyInfo("9", "3"); },
         ":8080/sign/getreward?user_id=9&reward_id=3"},
        {"Url_Get_Start_Level", [] { return ServerUrl::Url_Get_Start_Level("9"); },
         ":8080/sign/get_record?user_id=9"},
        {"Url_FriendList", [] { return ServerUrl::Url_FriendList("9", "0", "5"); },
         ":8080/fans?user_id=9&skip=0&limit=5"},
        {"Url_SongRankingInfo", [] { return ServerUrl::Url_SongRankingInfo("9", "s2", "0", "5", "1"); },
         ":8080/song/record?user_id=9&song_id=s2&skip=0&limit=5&is_fan=1"},
    };
}

using ServerUrlTest = OnlineFixture;

TEST_F(ServerUrlTest, EveryAddressIsTheDevelopmentBaseFollowedByItsPattern) {
    EXPECT_EQ(ServerUrl::BaseUrl(), "http://dev.test");
    for (const AddressCase& address : Addresses()) {
        EXPECT_EQ(address.build(), std::string("http://dev.test") + address.suffix) << address.name;
    }
}

TEST_F(ServerUrlTest, TheSwitchBeforeFirstUseMovesEveryAddressToTheReleaseBase) {
    // Check-in requests are no use of ServerUrl's addresses.
    ServerMgr::Instance().DailyServer_QuickLogin({});
    // The switch has to stand before the loop below. The first build() would settle the
    // development base for the whole list.
    ServerUrl::DevelopmentMode(false);
    EXPECT_EQ(ServerUrl::BaseUrl(), "https://release.test");
    for (const AddressCase& address : Addresses()) {
        EXPECT_EQ(address.build(), std::string("https://release.test") + address.suffix) << address.name;
    }
    // The check-in base does not follow the switch.
    EXPECT_EQ(DailyUrl::BaseUrl(), "http://dev.test:8080");
}

TEST_F(ServerUrlTest, AddressesAreFixedAtFirstUse) {
    EXPECT_EQ(ServerUrl::Url_SongRecord(), "http://dev.test:8080/song/record");
    ServerUrl::DevelopmentMode(false);
    EXPECT_EQ(ServerUrl::Url_SongRecord(), "http://dev.test:8080/song/record");
    EXPECT_EQ(ServerUrl::Url_OneSongRank("1", "s", "0", "1"),
              "http://dev.test:8080/song/record?user_id=1&song_id=s&skip=0&limit=1");
    // The late switch changes no address, so the log entry is the one sign that it came too late.
    EXPECT_TRUE(log.Contains("DevelopmentMode changed after"));
}

TEST_F(ServerUrlTest, WithoutAPortSettingThePortIs80) {
    // These settings replace the fixture's as a whole. ServerPort is missing here, so the port
    // becomes 80 and not the 8080 the other tests see, and it is written out as ":80" even though
    // that is the HTTP default.
    ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://dev.test"}}));
    EXPECT_EQ(ServerUrl::Url_SongRecord(), "http://dev.test:80/song/record");
    EXPECT_EQ(ServerUrl::Url_Login_Third(), "http://dev.test/third");
    EXPECT_EQ(DailyUrl::User(), "http://dev.test:80/user");
}

TEST_F(ServerUrlTest, APortThatIsNoPortIsReportedAnd80Used) {
    // A TCP port ends at 65535, so 70000 can't be one. The address is still built, with 80 in its
    // place, and the error goes to the log.
    ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://dev.test"}, {"ServerPort", "70000"}}));
    EXPECT_EQ(ServerUrl::Url_SongRecord(), "http://dev.test:80/song/record");
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(ServerUrlTest, ValuesArePercentEncoded) {
    // Unencoded, the "&" would end song_id early and start a parameter named c. Encoded, "a b&c=d"
    // stays one value: space becomes %20, "&" becomes %26 and "=" becomes %3D.
    EXPECT_EQ(ServerUrl::Url_OneSongRank("5", "a b&c=d", "0", "1"),
              "http://dev.test:8080/song/record?user_id=5&song_id=a%20b%26c%3Dd&skip=0&limit=1");
    // Url_Login puts its values into the path, where a raw "/" would add a segment and a raw "?"
    // would start the query.
    EXPECT_EQ(ServerUrl::Url_Login("x/y", "p?q"), "http://dev.test:8080/user/x%2Fy/p%3Fq");
    EXPECT_EQ(DailyUrl::Sign_rewardlist("1&x=2"), "http://dev.test:8080/sign/rewardlist?user_id=1%26x%3D2");
}

TEST_F(ServerUrlTest, CheckInAddressesFollowTheirBase) {
    EXPECT_EQ(DailyUrl::User(), "http://dev.test:8080/user");
    EXPECT_EQ(DailyUrl::Sign_rewardlist("57"), "http://dev.test:8080/sign/rewardlist?user_id=57");
    EXPECT_EQ(DailyUrl::Sign_getreward("57", "3"),
              "http://dev.test:8080/sign/getreward?user_id=57&reward_id=3");

    // DailyBaseUrl carries its own port, so 81 is used as given and ServerPort has no part in the
    // result.
    DailyUrl::UseSettings(SettingsOf({{"DailyBaseUrl", "http://daily.test:81"}}));
    EXPECT_EQ(DailyUrl::User(), "http://daily.test:81/user");

    // Left empty, as shipped, it follows the game server's port setting.
    DailyUrl::UseSettings(SettingsOf({{"DailyBaseUrl", ""}}));
    // The game server's settings change after DailyUrl received its own, and 8480 still shows up.
    // The fallback is thus read from ServerUrl later than DailyUrl::UseSettings.
    ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://dev.test"}, {"ServerPort", "8480"}}));
    EXPECT_EQ(DailyUrl::User(), "http://dev.test:8480/user");
}

TEST_F(ServerUrlTest, ThumbnailsFollowTheGameServerUnlessTheirHostIsSet) {
    ServerUrl::UseSettings(SettingsOf({{"DevelopmentBaseUrl", "http://dev.test"}, {"ServerPort", "9100"}}));
    UnlockItemCallBack::UseSettings(SettingsOf({{"ThumbnailHost", ""}}));
    EXPECT_EQ(UnlockItemCallBack::ThumbnailUrl("v 1"), "http://dev.test:9100/vi/v%201/hqdefault.jpg");
    // A setting that is absent has the same effect as one left blank: the thumbnails stay on the
    // game server.
    UnlockItemCallBack::UseSettings(SettingsOf({}));
    EXPECT_EQ(UnlockItemCallBack::ThumbnailUrl("v"), "http://dev.test:9100/vi/v/hqdefault.jpg");
    // A host that is set replaces base and port together, so 9100 disappears from the address.
    UnlockItemCallBack::UseSettings(SettingsOf({{"ThumbnailHost", "http://thumbs.test"}}));
    EXPECT_EQ(UnlockItemCallBack::ThumbnailUrl("v"), "http://thumbs.test/vi/v/hqdefault.jpg");
}

// GetDailyUser_id reads when called without an argument and writes when given one. The first id
// stays: "58" is dropped because "57" is already stored, and the value lands in the preferences
// under "Daily_userid".
TEST_F(ServerUrlTest, TheDeviceAccountIdIsWrittenOnlyWhileEmpty) {
    EXPECT_EQ(DailyUrl::GetDailyUser_id(), "");
    DailyUrl::GetDailyUser_id("57");
    DailyUrl::GetDailyUser_id("58");
    EXPECT_EQ(DailyUrl::GetDailyUser_id(), "57");
    EXPECT_EQ(Preferences().GetString("Daily_userid"), "57");
}

}  // namespace
