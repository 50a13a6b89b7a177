// The daily check-in on a fake server: the due test with its 02:00 day start, the week
// halves of the reward table, the claim and its coins, and the device account's id.

#include <ctime>
#include <string>

#include "OnlineFixture.h"
#include "engine/core/GameObject.h"
#include "game/online/AutoCheckDaily.h"
#include "game/online/DailyCheckData.h"
#include "game/online/DailyCheckPanel.h"
#include "game/online/DailyUrl.h"
#include "game/online/DeviceAccount.h"
#include "game/online/ExtraGift.h"
#include "game/online/MainSceneUIMgr.h"
#include "game/player/PlayerLocalData.h"

namespace {

// Unix ms of a local date and time in December 2026 (January 2027 for day 32).
std::string LocalMs(int day, int hour, int minute = 0) {
    // Years count from 1900 and months from 0, so 11 is December. Fields outside their range are
    // normalised by mktime, which turns day 32 into 1 January 2027.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies, so the hour given is the
    // hour on the local clock.
    local.tm_isdst = -1;
    // The cast comes before the multiplication so that the product is computed in 64 bits. The 123
    // gives each time a part below one second.
    return std::to_string(static_cast<long long>(std::mktime(&local)) * 1000 + 123);
}

// Ids run from 1 without gaps, and the reward text follows the id: entry 3 is "1,300". A count of
// 0 gives an empty string, which leaves a valid empty array in RewardList.
std::string Entries(int count) {
    std::string list;
    for (int id = 1; id <= count; ++id) {
        if (id > 1) list += ",";
        list += R"({"id":)" + std::to_string(id) + R"(,"reward":"1,)" + std::to_string(100 * id) +
                R"(","detail":"Day )" + std::to_string(id) + R"(","extra_reward":"1,5,0;2,1,3600"})";
    }
    return list;
}

// Both values are pasted in unescaped, so they must hold no quotes or backslashes. Pass 0 entries
// for a good reply with an empty table.
std::string RewardList(const std::string& lastReward, const std::string& lastTime, int entries = 14) {
    return R"({"head":{"code":200,"msg":"success"},"data":null,"result":{"last_reward":")" + lastReward +
           R"(","last_time":")" + lastTime + R"(","last_time_before":"","reward_list":[)" + Entries(entries) +
           R"(],"now_time":"1798000000000"}})";
}

class DailyCheckTest : public OnlineFixture {
protected:
    DailyCheckTest() {
        engine.RegisterScene("MainScene", [] {});
        engine.RegisterScene("Other", [] {});
        engine.LoadScene("MainScene");
        Frames();
        // The base fixture's constructor has already installed the in-memory preferences, so the
        // id can be stored here, before a test creates its first component.
        Preferences().SetString("Daily_userid", "57");
    }

    // The check-in mask of a main scene, with its panel, under a MainSceneUIMgr.
    DailyCheckPanel& Panel() {
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<MainSceneUIMgr>();
        engine::GameObject& mask = engine.CreateObject("DailyCheckMask", &canvas);
        // The mask starts hidden, so a test that later finds it active knows that the check-in
        // turned it on.
        mask.SetActive(false);
        return mask.AddComponent<DailyCheckPanel>();
    }

    // Loads the table with this last reward, then answers the claim it makes; the id claimed.
    std::string ClaimAfter(DailyCheckPanel& panel, const std::string& lastReward) {
        // The list of requests keeps growing when one test claims several times, so indices are
        // taken relative to its size on entry: the table request is first, the claim first + 1.
        const size_t first = http->sent.size();
        panel.GetServerDailyData();
        http->AnswerOk(first, RewardList(lastReward, LocalMs(1, 10)));
        Frames(2);
        // Anything but exactly one request after the table load counts as no claim. "none" matches
        // no reward id, so the caller's comparison then fails with a readable value.
        if (http->sent.size() != first + 2) return "none";
        const std::string url = http->Request(first + 1).url;
        http->AnswerOk(first + 1, R"({"head":{"code":200,"msg":"success"},"data":{},"result":null})");
        Frames(2);
        // Takes all that follows the ten characters of "reward_id=", so the id has to be the last
        // parameter of the claim's URL.
        return url.substr(url.find("reward_id=") + 10);
    }
};

TEST_F(DailyCheckTest, ACheckInDayBeginsAtTwoInTheMorning) {
    // At 01:00 on the 11th the check-in day is still the 10th, so 23:00 then 01:00 is not due,
    // while 23:00 then 02:00 is, three hours on. Across the end of the month the 31st at 23:00 is
    // not yet due at 10:00 next morning, but is due at 23:00, a full day later.
    const struct {
        const char* name;
        std::string last, now;
        bool due;
    } cases[] = {
        {"01:30 then 02:05", LocalMs(10, 1, 30), LocalMs(10, 2, 5), true},
        {"03:00 then 23:00", LocalMs(10, 3), LocalMs(10, 23), false},
        {"23:00 then 01:00", LocalMs(10, 23), LocalMs(11, 1), false},
        {"23:00 then 02:00", LocalMs(10, 23), LocalMs(11, 2), true},
        {"the 31st then the 1st", LocalMs(31, 23), LocalMs(32, 10), false},
        {"the 31st then a day later", LocalMs(31, 23), LocalMs(32, 23), true},
        {"01:00 then 01:59", LocalMs(10, 1), LocalMs(10, 1, 59), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoCheckDaily::IsDue(c.last, c.now), c.due) << c.name;
    // A last time that is not a plain number is answered with "not due".
    EXPECT_FALSE(AutoCheckDaily::IsDue("12x", LocalMs(10, 3)));

    // Due or not, the panel opens only in the main scene and when due or never counted.
    Panel();
    auto& check = engine.CreateObject("AutoCheck").AddComponent<AutoCheckDaily>();
    // Forgets earlier requests so that the counts start from zero. No frame is run after this, so
    // what is counted comes directly from the BaseDataSetting calls.
    http->sent.clear();
    // An empty last time stands for a player who has not checked in yet, and is due.
    check.BaseDataSetting("", LocalMs(10, 3));
    EXPECT_TRUE(check.CanCheck);
    EXPECT_EQ(http->sent.size(), 1u) << "the panel asks for the table";
    Preferences().SetInt("Daily_Checked", 3);
    check.BaseDataSetting(LocalMs(10, 3), LocalMs(10, 23));
    EXPECT_FALSE(check.CanCheck);
    EXPECT_EQ(http->sent.size(), 1u);
    // The same two times as before, which are not due. With the stored count back at 0 the panel
    // still asks for the table, so the total rises from 1 to 2 although CanCheck was false for
    // them.
    Preferences().SetInt("Daily_Checked", 0);
    check.BaseDataSetting(LocalMs(10, 3), LocalMs(10, 23));
    EXPECT_EQ(http->sent.size(), 2u) << "a device that counted nothing opens the panel";
}

TEST_F(DailyCheckTest, AnAccountTheServerNoLongerKnowsIsMadeAgainOnce) {
    // The old account sits under three keys: the token, userID and the Daily_userid set by the
    // fixture. The test follows all three until the new account has replaced them.
    Preferences().SetString("ServerToken", "old-token");
    Preferences().SetString("userID", "57");
    engine.CreateObject("AutoCheck").AddComponent<AutoCheckDaily>();
    Frames();
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_NE(http->Request(0).url.find("user_id=57"), std::string::npos) << http->Request(0).url;
    const std::string unknown = R"({"head":{"code":404,"msg":"no such user"},"data":null,"result":null})";
    http->AnswerHttpError(0, 404, unknown);
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(http->Request(1).url, DailyUrl::User());
    // The old token and id are already gone while the request for a new account is still waiting
    // for its answer.
    EXPECT_EQ(Preferences().GetString("ServerToken"), "");
    EXPECT_EQ(Preferences().GetString("Daily_userid"), "");
    http->AnswerOk(
        1,
        R"({"head":{"code":200,"msg":"success"},"data":{"user_id":"91","user_name":"B","token":"new"},"result":null})");
    Frames(2);
    EXPECT_EQ(Preferences().GetString("Daily_userid"), "91");
    EXPECT_EQ(Preferences().GetString("userID"), "91");
    EXPECT_EQ(Preferences().GetString("ServerToken"), "new");

    // Once a run: a server that refuses the new one too is not asked for a third.
    engine.CreateObject("AutoCheck").AddComponent<AutoCheckDaily>();
    Frames();
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_NE(http->Request(2).url.find("user_id=91"), std::string::npos) << http->Request(2).url;
    http->AnswerHttpError(2, 404, unknown);
    Frames(2);
    // The second AutoCheckDaily is a new object, yet it sends no request for another account. The
    // limit is therefore shared by all instances and not kept in each one.
    EXPECT_EQ(http->sent.size(), 3u);
}

TEST_F(DailyCheckTest, TheWeekHalfAndTheCounterPickTheReward) {
    // The claimed id is the counter plus one, with seven added when the last reward was 8 or 9:
    // counter 3 after reward 9 gives 7 + 3 + 1 = 11 and stores 4. A last reward of 14 returns to
    // the first week. A stored 7 starts again from 0, so id 1 is claimed and 1 is stored.
    const struct {
        const char* name;
        int counter;
        const char* lastReward;
        const char* claimed;
        int storedAfter;
    } cases[] = {
        {"first day", 0, "0", "1", 1},
        {"counter 6, last 6", 6, "6", "7", 7},
        {"after the seventh", 7, "7", "1", 1},
        {"second week", 3, "9", "11", 4},
        {"after the fourteenth", 0, "14", "1", 1},
        {"last 8", 0, "8", "8", 1},
    };
    for (const auto& c : cases) {
        DailyCheckPanel& panel = Panel();
        Preferences().SetInt("Daily_Checked", c.counter);
        PlayerLocalData::PlayerCoin(50);
        EXPECT_EQ(ClaimAfter(panel, c.lastReward), c.claimed) << c.name;
        EXPECT_EQ(Preferences().GetInt("Daily_Checked"), c.storedAfter) << c.name;
        // The credit is 200 in each case, from 50 to 250, whichever day is claimed. It does not
        // follow the amounts in the table, which are 100 for id 1 and 1100 for id 11.
        EXPECT_EQ(PlayerLocalData::PlayerCoin(), 250) << c.name;
        EXPECT_TRUE(panel.gameObject().ActiveSelf()) << c.name;
        EXPECT_EQ(panel.Dic_RewardList.size(), 14u);
        // Destroying the canvas takes the mask and its panel along, and the frame after it lets
        // that happen before the next case builds its own.
        panel.gameObject().Parent()->Destroy();
        Frames();
    }
}

TEST_F(DailyCheckTest, TheTableKeepsItsFirstValues) {
    DailyCheckPanel& panel = Panel();
    // With the automatic claim off, a load sends one request, so the second load is request 1 and
    // can be answered by that index.
    panel.IsAutoClick = false;
    panel.GetServerDailyData();
    http->AnswerOk(0, RewardList("0", ""));
    Frames(2);
    ASSERT_EQ(panel.Dic_RewardList.count("3"), 1u);
    EXPECT_EQ(panel.Dic_RewardList["3"]["reward"], "1,300");
    EXPECT_EQ(panel.Dic_RewardList["3"]["detail"], "Day 3");
    EXPECT_EQ(panel.EamplastReward, "0");
    EXPECT_EQ(panel.EampNowTime, "1798000000000");
    std::string changed = RewardList("2", "");
    // The first "1,300" in the reply is the reward of entry 3, so this changes that entry alone.
    changed.replace(changed.find("1,300"), 5, "9,999");
    panel.GetServerDailyData();
    http->AnswerOk(1, changed);
    Frames(2);
    // An id already in the table keeps its old entry, while the last reward is taken from each
    // reply.
    EXPECT_EQ(panel.Dic_RewardList["3"]["reward"], "1,300");
    EXPECT_EQ(panel.EamplastReward, "2");
    EXPECT_EQ(http->sent.size(), 2u) << "no claim without IsAutoClick";
}

TEST_F(DailyCheckTest, NothingIsClaimedOutsideTheMainSceneOrForABadReply) {
    DailyCheckPanel& panel = Panel();
    panel.GetServerDailyData();
    http->AnswerOk(0, R"({"head":{"code":500,"msg":"x"},"result":{}})");
    Frames(2);
    std::string noSuccess = RewardList("0", "");
    // The first "200" in the text is the code in the head. The rest of the reply stays a complete,
    // claimable table, so the code alone has to stop the claim.
    noSuccess.replace(noSuccess.find("200"), 3, "201");
    panel.GetServerDailyData();
    http->AnswerOk(1, noSuccess);
    Frames(2);
    EXPECT_EQ(http->sent.size(), 2u);
    // The counter moves together with a claim, so a refused reply must leave it at 0.
    EXPECT_EQ(Preferences().GetInt("Daily_Checked"), 0);

    engine.LoadScene("Other");
    Frames();
    engine::GameObject& holder = engine.CreateObject("Panel");
    // This reply is good in every respect; what differs from the claiming tests is the loaded
    // scene. The third request is the table load itself, and no fourth follows.
    auto& elsewhere = holder.AddComponent<DailyCheckPanel>();
    elsewhere.GetServerDailyData();
    http->AnswerOk(2, RewardList("0", ""));
    Frames(2);
    EXPECT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(Preferences().GetInt("Daily_Checked"), 0);
}

TEST_F(DailyCheckTest, AClaimedIdMissingFromTheTableCreditsNothing) {
    DailyCheckPanel& panel = Panel();
    PlayerLocalData::PlayerCoin(50);
    panel.GetServerDailyData();
    // The table is empty, but the id to claim comes from the counter and the last reward, so id 1
    // is still requested.
    http->AnswerOk(0, RewardList("0", "", 0));
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u) << "the claim is still sent";
    http->AnswerOk(1, R"({"head":{"code":200,"msg":"success"},"data":{},"result":null})");
    Frames(2);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 50);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("is not in the reward table"));
    // The count goes up when the claim is sent, not when the coins arrive, so it stays at 1 though
    // nothing was credited.
    EXPECT_EQ(Preferences().GetInt("Daily_Checked"), 1) << "counted before the claim";
}

TEST_F(DailyCheckTest, TheCounterStartsAgainAfterSeven) {
    Preferences().SetInt("Daily_Checked", 7);
    // StoredCheckedNumber reads without changing anything, whereas GetCheckedNumber writes the 7
    // back as 0. The plain read must therefore come first.
    EXPECT_EQ(DailyCheckData::StoredCheckedNumber(), 7);
    EXPECT_EQ(DailyCheckData::GetCheckedNumber(), 0);
    EXPECT_EQ(Preferences().GetInt("Daily_Checked"), 0);
    // Called with a number, the same method stores it for the next read.
    DailyCheckData::GetCheckedNumber(5);
    EXPECT_EQ(DailyCheckData::GetCheckedNumber(), 5);
}

TEST_F(DailyCheckTest, RepliesAreReadAsTheCheckInHasAlwaysReadThem) {
    // The id may come as a JSON number or as a string, and the head may be absent. Null data gives
    // an empty id.
    EXPECT_EQ(DeviceAccount::UserIdFromReply(
                  R"({"head":{"code":200,"msg":"success"},"data":{"user_id":57,"user_name":"Abcdef"}})"),
              "57");
    EXPECT_EQ(DeviceAccount::UserIdFromReply(R"({"data":{"user_id":"58","user_name":"A","token":"t"}})"),
              "58");
    EXPECT_EQ(DeviceAccount::UserIdFromReply(R"({"head":{"code":500,"msg":"x"},"data":null})"), "");

    const auto result = DailyCheckData::Result(RewardList("9", "1798000000000"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->last_reward, "9");
    EXPECT_EQ(result->last_time, "1798000000000");
    // RewardEntries works on the text of the result object, so ResultText has to cut it out of the
    // full reply first.
    const auto entries = DailyCheckData::RewardEntries(DailyCheckData::ResultText(RewardList("9", "")));
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[13].id, 14);
    EXPECT_EQ(entries[13].extra_reward, "1,5,0;2,1,3600");
    EXPECT_FALSE(DailyCheckData::Result("{}"));

    // The list is reached without an object and is not part of the engine, so it is emptied here
    // to keep what an earlier test set from being found.
    ExtraGift::rewardAttributes().clear();
    EXPECT_FALSE(ExtraGift::GetExtraReward());
    // Semicolons separate the gifts and commas their three values. Two of the three pieces are
    // complete; "bad" is logged and skipped without losing the others.
    ExtraGift::Setting("1,5,0;2,1,3600;bad");
    ASSERT_TRUE(ExtraGift::GetExtraReward());
    ASSERT_EQ(ExtraGift::GetExtraReward()->size(), 2u);
    EXPECT_EQ((*ExtraGift::GetExtraReward())[1].Time, 3600);
    EXPECT_TRUE(log.Contains("is not type,number,time"));
}

}  // namespace
