/*
 * Runs the game server and checks its HTTP replies, both as parsed JSON and through the text cuts
 * the client makes. The tests make accounts, upload scores and read rankings back, and move time
 * by adding to clockMs. A test that needs other settings stops the server, changes config and
 * starts it again. The refusal tests compare a snapshot of an account's visible state before and
 * after. The last group puts in a store that holds score writes back, so that a test decides when
 * each one commits or fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>

#include "tests/server/ClientText.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

// For pieces longer than one character, which std::string's fill constructor cannot repeat:
// Repeat("%C3%A9", 33) gives 33 encoded letters in 198 characters of form text.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

using Json = nlohmann::ordered_json;

class GameServerTest : public ServerFixture {};

TEST_F(GameServerTest, DeviceAccountIdReadsTheClientsWayAndCarriesAToken) {
    const auto res = Post("/user", "imei=abc123&user_name=Qwerty");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto reply = Json::parse(res->body);
    EXPECT_EQ(reply["head"]["code"], 200);
    EXPECT_EQ(reply["head"]["msg"], "success");
    const std::string id = ExtractAccountId(res->body);
    // The id is read twice, by the client's text cuts and by a JSON parser, and both must agree.
    EXPECT_EQ(id, reply["data"]["user_id"]);
    EXPECT_FALSE(id.empty());
    // The id is the first member of "data", "user_name" next, the token after it.
    auto member = reply["data"].begin();
    // Order matters because the client cuts the text at "user_name", so the id has to stand before
    // it. ordered_json keeps the members as they came; the plain json type would sort them.
    EXPECT_EQ(member.key(), "user_id");
    EXPECT_EQ((++member).key(), "user_name");
    EXPECT_EQ(member.value(), "Qwerty");
    EXPECT_EQ((++member).key(), "token");
    EXPECT_EQ(member.value().get<std::string>().size(), 64u);
    // Each request makes its own account; the client keeps the first id it receives.
    EXPECT_NE(NewAccount("Qwerty", "abc123").id, id);
}

TEST_F(GameServerTest, RankingAroundThePlayerEndsWithTheOwnRow) {
    std::vector<Account> players;
    for (int i = 0; i < 25; ++i) {
        players.push_back(NewAccount("Player" + std::string(1, char('a' + i))));
        // Scores rise with the index, from 1000 to 1240, so player i ends at rank 25 - i.
        ASSERT_EQ(Upload(players.back(), "song1", 1000 + 10 * i), 200);
    }
    // players[2] has the third lowest score: rank 23.
    const auto rows = Ranking(players[2].id, "song1", 0, 20);
    // Twenty rows of the page and the player's own row, which is added after them.
    ASSERT_EQ(rows.size(), 21u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(rows[i]["rank"], std::to_string(i + 1));
        EXPECT_EQ(rows[i]["user_id"], players[24 - i].id);
        EXPECT_EQ(rows[i]["point"], std::to_string(1000 + 10 * (24 - i)));
    }
    EXPECT_EQ(rows[20]["rank"], "23");
    EXPECT_EQ(rows[20]["user_id"], players[2].id);
    EXPECT_EQ(rows[20]["user_name"], "Playerc");

    // Every row holds the 19 text members in their order.
    const std::vector<std::string> members = {
        "rank",    "user_id",       "user_name",   "avatar",     "summary",  "country", "coin",
        "diamond", "star",          "crown",       "speed",      "point",    "is_vip",  "level",
        "room_id", "physicalpower", "unlockmusic", "unlockball", "user_data"};
    // Collected in the order of the reply, so the comparison below fails on a moved member as well
    // as on a missing or added one.
    std::vector<std::string> keys;
    for (auto it = rows[0].begin(); it != rows[0].end(); ++it) {
        keys.push_back(it.key());
        EXPECT_TRUE(it.value().is_string()) << it.key();
    }
    EXPECT_EQ(keys, members);

    // The strip's page around rank 23: skip 17, limit 11 gives ranks 18 to 25, then the own row.
    const auto strip = Ranking(players[2].id, "song1", 17, 11);
    // The limit would reach rank 28, but the board ends at 25: eight rows and the own row. Rank 23
    // is already in the page, as strip[5], and still comes again at the end.
    ASSERT_EQ(strip.size(), 9u);
    EXPECT_EQ(strip[0]["rank"], "18");
    EXPECT_EQ(strip[7]["rank"], "25");
    EXPECT_EQ(strip[8]["rank"], "23");

    // Limit 0: only the own row.
    const auto own = Ranking(players[0].id, "song1", 0, 0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["rank"], "25");
}

TEST_F(GameServerTest, OwnRowWithoutARecordHasRankZero) {
    const Account scorer = NewAccount("Scorer");
    const Account idle = NewAccount("Idle");
    ASSERT_EQ(Upload(scorer, "song1", 500), 200);
    const auto rows = Ranking(idle.id, "song1", 0, 20);
    // The page holds Scorer alone; the second row is Idle's own, where rank "0" means that there
    // is no record.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["user_id"], idle.id);
    EXPECT_EQ(rows[1]["rank"], "0");
    EXPECT_EQ(rows[1]["point"], "0");
    // A song nobody played: just the own row, rank "0".
    const auto empty = Ranking(idle.id, "nosong", 0, 20);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]["rank"], "0");
    // No account yet (empty user id) or an unknown one: no own row at all.
    EXPECT_EQ(Ranking("", "song1", 0, 20).size(), 1u);
    // The one row left is Scorer's. With limit 0 that goes too, and the list is empty.
    EXPECT_EQ(Ranking("999", "song1", 0, 20).size(), 1u);
    EXPECT_TRUE(Ranking("", "song1", 0, 0).empty());
}

TEST_F(GameServerTest, BestScoreKeptAndTiesGoToWhoReachedThemFirst) {
    const Account early = NewAccount("Early");
    const Account late = NewAccount("Late");
    const Account climber = NewAccount("Climber");
    ASSERT_EQ(Upload(late, "song1", 700), 200);  // reaches 700 first...
    ASSERT_EQ(Upload(early, "song1", 700), 200);
    ASSERT_EQ(Upload(late, "song1", 700), 200);  // ...and an equal score changes nothing
    ASSERT_EQ(Upload(climber, "song1", 300), 200);
    ASSERT_EQ(Upload(climber, "song1", 700), 200);
    ASSERT_EQ(Upload(early, "song1", 100), 200);  // a worse score keeps the best
    // All three now stand at 700, so the order is that of reaching 700: late, early, climber.
    // Climber's earlier 300 gives no claim to a better place, and late's repeated 700 does not
    // cost it the first one.
    const auto rows = Ranking(early.id, "song1", 0, 20);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["user_id"], late.id);
    EXPECT_EQ(rows[1]["user_id"], early.id);
    EXPECT_EQ(rows[2]["user_id"], climber.id);
    EXPECT_EQ(rows[1]["point"], "700");
    // The last row is early's own: second among the ties, so tied players get ranks of their own
    // and do not share one.
    EXPECT_EQ(rows[3]["rank"], "2");
    // Improving moves the player ahead.
    ASSERT_EQ(Upload(climber, "song1", 701), 200);
    EXPECT_EQ(Ranking(early.id, "song1", 0, 1)[0]["user_id"], climber.id);
}

TEST_F(GameServerTest, RewardListPassesTheClientsTextSteps) {
    const Account player = NewAccount("Player");
    const std::string reply = RewardList(player.id);
    // Searched as raw text, so spacing counts: a blank after the colon would already break the
    // match.
    EXPECT_NE(reply.find("\"code\":200"), std::string::npos);
    EXPECT_EQ(reply.find("\"code\":500"), std::string::npos);
    // ExtractResult drops the last character unseen, so the reply has to end with its closing
    // brace; a trailing newline would be cut in its place.
    EXPECT_EQ(reply.back(), '}');

    const std::string resultText = ExtractResult(reply);
    const auto result = Json::parse(resultText);
    EXPECT_EQ(result["last_reward"], "0");
    EXPECT_EQ(result["last_time"], "");
    EXPECT_EQ(result["now_time"], std::to_string(clockMs.load()));

    const auto entries = ExtractRewardEntries(resultText);
    ASSERT_EQ(entries.size(), 14u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto entry = Json::parse(entries[i]);
        EXPECT_EQ(entry["id"], int(i) + 1);
        // A reward is text with a comma in it, and what follows the comma must be a positive
        // number.
        const std::string reward = entry["reward"];
        ASSERT_NE(reward.find(','), std::string::npos);
        EXPECT_GT(std::stoi(reward.substr(reward.find(',') + 1)), 0);
        // extra_reward is a list separated by semicolons. They are turned into "@" because SplitAt
        // splits at nothing else; two commas in a piece then mean three fields.
        for (const std::string& triple : SplitAt(ReplaceAll(entry["extra_reward"], ";", "@"))) {
            EXPECT_EQ(std::count(triple.begin(), triple.end(), ','), 2) << triple;
        }
    }
}

TEST_F(GameServerTest, ClaimMovesLastRewardAndLastTime) {
    const Account player = NewAccount("Player");
    const auto first = Get("/sign/getreward?user_id=" + player.id + "&reward_id=3", player.token);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    auto result = Json::parse(ExtractResult(RewardList(player.id)));
    EXPECT_EQ(result["last_reward"], "3");
    EXPECT_EQ(result["last_time"], std::to_string(clockMs.load()));
    // Holds the time of the claim before the last one, so it is empty after a first claim. The
    // second claim below moves the first one's time here.
    EXPECT_EQ(result["last_time_before"], "");

    const int64_t firstTime = clockMs.load();
    // One day in milliseconds, the unit of clockMs.
    clockMs += 86'400'000;
    ASSERT_EQ(Get("/sign/getreward?user_id=" + player.id + "&reward_id=4", player.token)->status, 200);
    result = Json::parse(ExtractResult(RewardList(player.id)));
    EXPECT_EQ(result["last_reward"], "4");
    EXPECT_EQ(result["last_time"], std::to_string(clockMs.load()));
    EXPECT_EQ(result["last_time_before"], std::to_string(firstTime));
    EXPECT_EQ(result["now_time"], std::to_string(clockMs.load()));
}

TEST_F(GameServerTest, TheDayAfterAFinishedFirstWeekOpensTheSecond) {
    const Account player = NewAccount("Player");
    // A claim for 1 is recorded as 8 when the last one recorded was 7. After 14 or after 3 the
    // same claim stays 1, and the other numbers are recorded as asked. The rows build on each
    // other, so their order is part of the test.
    const struct {
        int asked;
        const char* recorded;
    } claims[] = {{7, "7"}, {1, "8"}, {9, "9"}, {14, "14"}, {1, "1"}, {3, "3"}, {1, "1"}};
    for (const auto& claim : claims) {
        // Puts each claim a day after the one before it.
        clockMs += 86'400'000;
        const auto reply =
            Get("/sign/getreward?user_id=" + player.id + "&reward_id=" + std::to_string(claim.asked),
                player.token);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(Json::parse(ExtractResult(RewardList(player.id)))["last_reward"], claim.recorded)
            << claim.asked;
    }
}

// The unlock announcement asks a song's video for its thumbnail: the server answers with the
// song's own cover, found by the song name the catalogue gives the video.
TEST_F(GameServerTest, AVideosThumbnailIsItsSongsCoverAndNothingElseIsServedThere) {
    const std::filesystem::path covers = root / "covers";
    std::filesystem::create_directories(covers);
    std::ofstream(covers / "Paper Kites.png", std::ios::binary) << "\x89PNG the kites' cover";
    const std::filesystem::path list = root / "songLib.json";
    // One song with a cover file, one whose cover is missing, one whose name leads out of the
    // cover folder and one that has no video.
    std::ofstream(list) << R"({"songList":[)"
                           R"({"songID":"song1","videoID":"vidKites","songName":"Paper Kites"},)"
                           R"({"songID":"song2","videoID":"vidGone","songName":"No Cover Here"},)"
                           R"({"songID":"song3","videoID":"vidOut","songName":"../secret"},)"
                           R"({"songID":"song4","songName":"Without A Video"}]})";
    std::string fault;
    auto catalogue = server::SongCatalogue::Load(list, fault);
    ASSERT_TRUE(catalogue) << fault;
    // The settings are changed while no server runs, and the start below takes them up.
    StopServer();
    config.catalogue = std::move(*catalogue);
    config.coverDir = covers;
    StartServer();

    const auto cover = Get("/vi/vidKites/hqdefault.jpg");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->status, 200);
    // The path asked for ends in .jpg, but the type sent is that of the file found, which is a
    // PNG.
    EXPECT_EQ(cover->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(cover->body, "\x89PNG the kites' cover");
    for (const char* path :
         {"/vi/nobody/hqdefault.jpg", "/vi/vidGone/hqdefault.jpg", "/vi/vidOut/hqdefault.jpg",
          "/vi/..%2F..%2Fsecret.txt%00/hqdefault.jpg", "/vi//hqdefault.jpg"}) {
        const auto missing = Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
        EXPECT_EQ(missing->body.find("TOP-SECRET"), std::string::npos) << path;
    }
    // Files of the static folder are served as before.
    EXPECT_EQ(Get("/protocol/tos.txt")->status, 200);
}

// Two accounts and a text snapshot of what can be read about the first, so that a test can show
// that refused requests left it as it was.
class RefusedRequestTest : public ServerFixture {
protected:
    // Joins the song's ranking, the reward list, the profile and the level record into one string;
    // a change in any of them makes it differ. The reward part carries now_time, so two snapshots
    // can be equal only while the test leaves clockMs alone.
    std::string State() {
        std::string state;
        for (const auto& row : Ranking(victim.id, "song1", 0, 100)) state += row.dump();
        state += ExtractResult(RewardList(victim.id));
        state += Get("/user/msg?user_id=" + victim.id + "&aim_user_id=" + victim.id)->body;
        state += Get("/sign/get_record?user_id=" + victim.id)->body;
        return state;
    }
    // Called by the tests themselves, as not every snapshot starts from the same point in them.
    // Other is made second, so its id is the newest; the test of malformed requests counts on from
    // it.
    void SetUpAccounts() {
        victim = NewAccount("Victim");
        other = NewAccount("Other");
        ASSERT_EQ(Upload(victim, "song1", 400), 200);
    }
    Account victim;
    Account other;
};

TEST_F(RefusedRequestTest, WritesWithoutTheUsersTokenAreRefused) {
    SetUpAccounts();
    const std::string before = State();
    const std::string v = victim.id;
    const std::string profile = "user_id=" + v +
                                "&user_name=Hacked&avatar=&coin=9&crown=9&star=9&speed=9&is_vip=1&level=9"
                                "&diamond=9&physicalpower=9&unlockball=&unlockmusic=&user_data=";
    struct Case {
        const char* what;
        bool post;
        std::string path;
        std::string form;
    };
    const std::vector<Case> cases = {
        {"score", true, "/song/record", "user_id=" + v + "&song_id=song1&action=0&point=999999"},
        {"claim", false, "/sign/getreward?user_id=" + v + "&reward_id=2", ""},
        {"profile", true, "/userupdate", profile},
        {"level", true, "/sign/record", "user_id=" + v + "&get_start=5&get_level=5"},
    };
    // The second token is a real one of another account, so being known to the server is not
    // enough: a token must belong to the user_id of the request. The third has the 64 characters
    // of a real token.
    const std::vector<std::pair<const char*, std::string>> tokens = {
        {"no token", ""}, {"another user's token", other.token}, {"a made-up token", std::string(64, 'a')}};
    for (const Case& c : cases) {
        // Four writes with three tokens each make twelve requests, and each has to be turned down
        // by itself.
        for (const auto& [tokenKind, token] : tokens) {
            const auto res = c.post ? Post(c.path, c.form, token) : Get(c.path, token);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401) << c.what << " with " << tokenKind;
            EXPECT_NE(res->body.find("\"code\":401"), std::string::npos);
        }
    }
    // A header that is not a bearer token counts as none.
    httplib::Headers basic = {{"Authorization", "Basic " + victim.token}};
    // Carries the right token under the wrong scheme, so the refusal can only come from the
    // scheme.
    EXPECT_EQ(client->Post("/song/record", basic, cases[0].form, "application/x-www-form-urlencoded")->status,
              401);
    EXPECT_EQ(State(), before);
    // The same requests with the right token go through.
    for (const Case& c : cases) {
        // Success here shows that the forms were good and that the token alone caused the 401s
        // above.
        const auto res = c.post ? Post(c.path, c.form, victim.token) : Get(c.path, victim.token);
        EXPECT_EQ(res->status, 200) << c.what;
    }
    // Proves that the snapshot does see these writes; without this the equality above could hold
    // for a State() that notices nothing.
    EXPECT_NE(State(), before);
}

TEST_F(RefusedRequestTest, MalformedRequestsGetCode400AndChangeNothing) {
    SetUpAccounts();
    const std::string before = State();
    const std::string v = victim.id;
    const std::string t = victim.token;
    const std::string score = "/song/record";
    struct Case {
        const char* what;
        bool post;
        std::string path;
        std::string form;
    };
    // The part of a good profile after the name. A case spoils the name in front of it or changes
    // one field in it with ReplaceAll, so a 400 points at that one field.
    const std::string goodProfile =
        "&avatar=&coin=1&crown=1&star=1&speed=1&is_vip=0&level=1&diamond=1"
        "&physicalpower=1&unlockball=&unlockmusic=&user_data=";
    // Numbers lie just outside their range where there is one: point 1000000001, limit 101, reward
    // ids 0 and 15. Name length counts characters, not bytes: 33 letters of two bytes each are
    // refused here, while 32 of them, 64 bytes, pass in the test of the bounds. %E2%80%AE is the
    // right-to-left override, %E3%80%80 the ideographic space, %FF a byte that UTF-8 never uses,
    // and %C3 a lead byte without its second byte.
    const std::vector<Case> cases = {
        {"user id letters", true, score, "user_id=abc&song_id=song1&action=0&point=5000"},
        {"user id zero", true, score, "user_id=0&song_id=song1&action=0&point=5000"},
        {"user id negative", true, score, "user_id=-" + v + "&song_id=song1&action=0&point=5000"},
        {"user id leading zero", true, score, "user_id=0" + v + "&song_id=song1&action=0&point=5000"},
        {"user id missing", true, score, "song_id=song1&action=0&point=5000"},
        {"user id twice", true, score,
         "user_id=" + v + "&user_id=" + other.id + "&song_id=song1&action=0&point=5000"},
        {"point negative", true, score, "user_id=" + v + "&song_id=song1&action=0&point=-5"},
        {"point too big", true, score, "user_id=" + v + "&song_id=song1&action=0&point=1000000001"},
        {"point not decimal", true, score, "user_id=" + v + "&song_id=song1&action=0&point=5e3"},
        {"point empty", true, score, "user_id=" + v + "&song_id=song1&action=0&point="},
        {"unknown action", true, score, "user_id=" + v + "&song_id=song1&action=1&point=5000"},
        {"song id with slash", true, score, "user_id=" + v + "&song_id=a%2Fb&action=0&point=5000"},
        {"song id empty", true, score, "user_id=" + v + "&song_id=&action=0&point=5000"},
        {"song id too long", true, score,
         "user_id=" + v + "&song_id=" + std::string(65, 's') + "&action=0&point=1"},
        {"limit over 100", false, "/song/record?user_id=" + v + "&song_id=song1&skip=0&limit=101", ""},
        {"skip negative", false, "/song/record?user_id=" + v + "&song_id=song1&skip=-1&limit=20", ""},
        {"skip missing", false, "/song/record?user_id=" + v + "&song_id=song1&limit=20", ""},
        {"is_fan not a flag", false, "/song/record?user_id=" + v + "&song_id=song1&skip=0&limit=5&is_fan=2",
         ""},
        {"reward id 0", false, "/sign/getreward?user_id=" + v + "&reward_id=0", ""},
        {"reward id 15", false, "/sign/getreward?user_id=" + v + "&reward_id=15", ""},
        {"reward list bad id", false, "/sign/rewardlist?user_id=x1", ""},
        {"name too long", true, "/userupdate",
         "user_id=" + v + "&user_name=" + std::string(33, 'a') + goodProfile},
        {"name of 33 accented letters", true, "/userupdate",
         "user_id=" + v + "&user_name=" + Repeat("%C3%A9", 33) + goodProfile},
        {"name with bracket", true, "/userupdate", "user_id=" + v + "&user_name=Ab%5Bc" + goodProfile},
        {"name with brace", true, "/userupdate", "user_id=" + v + "&user_name=Ab%7Dc" + goodProfile},
        {"name with at sign", true, "/userupdate", "user_id=" + v + "&user_name=Ab%40c" + goodProfile},
        {"name with a newline", true, "/userupdate", "user_id=" + v + "&user_name=Ab%0Ac" + goodProfile},
        {"name with a control", true, "/userupdate", "user_id=" + v + "&user_name=Ab%07c" + goodProfile},
        {"name turning the text around", true, "/userupdate",
         "user_id=" + v + "&user_name=Ab%E2%80%AEc" + goodProfile},
        {"name not UTF-8", true, "/userupdate", "user_id=" + v + "&user_name=Ab%FFc" + goodProfile},
        {"name half a character", true, "/userupdate", "user_id=" + v + "&user_name=Ab%C3" + goodProfile},
        {"name of spaces", true, "/userupdate", "user_id=" + v + "&user_name=%20%20" + goodProfile},
        {"name starting with a space", true, "/userupdate",
         "user_id=" + v + "&user_name=%20Ab" + goodProfile},
        {"name ending in a space", true, "/userupdate",
         "user_id=" + v + "&user_name=Ab%E3%80%80" + goodProfile},
        {"avatar with brace", true, "/userupdate",
         "user_id=" + v + "&user_name=Abc" + ReplaceAll(goodProfile, "avatar=", "avatar=http://x/%7D,")},
        {"profile text with quote", true, "/userupdate",
         "user_id=" + v + "&user_name=Abc" + ReplaceAll(goodProfile, "user_data=", "user_data=%22")},
        {"profile field missing", true, "/userupdate",
         "user_id=" + v + "&user_name=Abc" + ReplaceAll(goodProfile, "&coin=1", "")},
        {"vip not a flag", true, "/userupdate",
         "user_id=" + v + "&user_name=Abc" + ReplaceAll(goodProfile, "is_vip=0", "is_vip=2")},
        {"level record negative", true, "/sign/record", "user_id=" + v + "&get_start=-1&get_level=1"},
        {"device name empty", true, "/user", "imei=dev&user_name="},
        {"device id missing", true, "/user", "user_name=Abc"},
    };
    for (const Case& c : cases) {
        // The token is the right one, so a refusal has to come from the values and not from the
        // sign-in check.
        const auto res = c.post ? Post(c.path, c.form, t) : Get(c.path, t);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 400) << c.what;
        // Compared in full: each case gets the same body, which does not say which field was
        // wrong.
        EXPECT_EQ(res->body, R"({"head":{"code":400,"msg":"bad request"},"data":null,"result":null})")
            << c.what;
    }
    EXPECT_EQ(State(), before);
    // No account was made by the refused device-account requests.
    EXPECT_EQ(NewAccount("Next").id, std::to_string(std::stoll(other.id) + 1));
}

TEST_F(RefusedRequestTest, ValuesAtTheirBoundsAreAccepted) {
    SetUpAccounts();
    const std::string v = victim.id;
    const std::string t = victim.token;
    const std::string name32(32, 'a');
    const std::string profile =
        "&avatar=&coin=0&crown=1000000000&star=0&speed=0&is_vip=1&level=0&diamond=0"
        "&physicalpower=0&unlockball=&unlockmusic=&user_data=";
    struct Case {
        const char* what;
        bool post;
        std::string path;
        std::string form;
    };
    // The accepted neighbours of the refused values above: 0 and 1000000000 points, a song id of
    // 64 characters, limit 100, reward ids 1 and 14, names of 32 characters. An empty user_id is
    // fine for reading a ranking, though the score upload refuses a request without one.
    const std::vector<Case> cases = {
        {"point 0", true, "/song/record", "user_id=" + v + "&song_id=edge&action=0&point=0"},
        {"point 10^9", true, "/song/record", "user_id=" + v + "&song_id=edge&action=0&point=1000000000"},
        {"song id of 64", true, "/song/record",
         "user_id=" + v + "&song_id=" + std::string(64, 's') + "&action=0&point=1"},
        {"limit 100", false, "/song/record?user_id=" + v + "&song_id=edge&skip=0&limit=100", ""},
        {"skip far past the end", false,
         "/song/record?user_id=" + v + "&song_id=edge&skip=1000000000&limit=5", ""},
        {"no user yet", false, "/song/record?user_id=&song_id=edge&skip=0&limit=5", ""},
        {"reward id 1", false, "/sign/getreward?user_id=" + v + "&reward_id=1", ""},
        {"reward id 14", false, "/sign/getreward?user_id=" + v + "&reward_id=14", ""},
        {"device name of 32", true, "/user", "imei=dev&user_name=" + name32},
        {"device name with digits and a comma", true, "/user", "imei=dev&user_name=Ab1%2C"},
        {"profile name of 32 accented letters", true, "/userupdate",
         "user_id=" + v + "&user_name=" + Repeat("%C3%A9", 32) + profile},
        {"profile name with spaces, accents, other scripts and an emoji", true, "/userupdate",
         "user_id=" + v + "&user_name=Am%C3%A9lie%20D.%20%E6%9D%8E%20%F0%9F%8E%B5" + profile},
        // Last: the ranking below shows it.
        {"profile name of 32", true, "/userupdate", "user_id=" + v + "&user_name=" + name32 + profile},
    };
    for (const Case& c : cases) {
        const auto res = c.post ? Post(c.path, c.form, t) : Get(c.path, t);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 200) << c.what << ": " << res->body;
    }
    const auto rows = Ranking(v, "edge", 0, 100);
    // The same player twice, as the only scorer and as the own row. The accounts made by the
    // device cases have no score here and do not appear.
    ASSERT_EQ(rows.size(), 2u);
    // The larger of the two uploads to this song: 0 went in first and was then beaten.
    EXPECT_EQ(rows[0]["point"], "1000000000");
    EXPECT_EQ(rows[0]["user_name"], name32);
}

TEST_F(RefusedRequestTest, OversizedBodyIsRefused) {
    SetUpAccounts();
    const std::string before = State();
    // The form also lacks most profile fields, which by itself is answered with 400; a 413 shows
    // that the size is judged first.
    const auto res =
        Post("/userupdate", "user_id=" + victim.id + "&user_data=" + std::string(140000, 'a'), victim.token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_NE(res->body.find("\"code\":413"), std::string::npos);
    EXPECT_EQ(State(), before);
}

TEST_F(GameServerTest, StaticFilesComeOnlyFromTheStaticFolder) {
    const auto tos = Get("/protocol/tos.txt");
    ASSERT_TRUE(tos);
    EXPECT_EQ(tos->status, 200);
    EXPECT_EQ(tos->body, "Terms of service\n");
    EXPECT_EQ(tos->get_header_value("Content-Type"), "text/plain; charset=utf-8");

    // A link inside the static folder whose target lies outside it. The path looks harmless, so
    // the 404 for /link.txt depends on where the link leads.
    std::filesystem::create_symlink(root / "secret.txt", staticDir / "link.txt");
    // Sends the paths just as they are written, escapes included.
    client->set_url_encode(false);
    for (const std::string path : {"/../secret.txt", "/%2e%2e/secret.txt", "/protocol/../../secret.txt",
                                   "/protocol/%2E%2E/%2E%2E/secret.txt", "//etc/passwd", "/link.txt",
                                   "/protocol", "/nothing.xml", "/%00"}) {
        const auto res = Get(path);
        ASSERT_TRUE(res) << path;
        // Ways out of the folder, a directory and a file that does not exist all get the same
        // answer.
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("TOP-SECRET"), std::string::npos) << path;
        EXPECT_NE(res->body.find("\"code\":404"), std::string::npos) << path;
    }
}

TEST_F(GameServerTest, StaticFilesHonourOneRangeAtMost) {
    const std::string file = "Terms of service\n";
    const auto ranged = [&](const std::string& range) {
        return client->Get("/protocol/tos.txt", httplib::Headers{{"Range", range}});
    };
    const auto part = ranged("bytes=6-7");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    // Both ends of a range count: bytes 6 and 7 of the text are "o" and "f". The file has 17
    // bytes, so the header reads "bytes 6-7/17".
    EXPECT_EQ(part->body, "of");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 6-7/" + std::to_string(file.size()));
    EXPECT_EQ(part->get_header_value("Content-Type"), "text/plain; charset=utf-8");

    // Hundreds of ranges get the file once, never an answer larger than it.
    std::string many = "bytes=0-";
    // Makes 1001 ranges, each covering the whole file. Answered one by one they would come to more
    // than 17,000 bytes for a file of 17.
    for (int i = 0; i < 1000; ++i) many += ",0-";
    const auto whole = ranged(many);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, file);
    EXPECT_EQ(whole->get_header_value("Content-Length"), std::to_string(file.size()));

    const auto past = ranged("bytes=500-");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 416);
    EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */" + std::to_string(file.size()));
}

TEST_F(GameServerTest, AccountsAndFailedLoginsArePerAddressLimited) {
    StopServer();
    config.accountsPerHour = 3;
    config.failedLoginsPerHour = 2;
    StartServer();
    const std::string tooMany =
        R"({"head":{"code":429,"msg":"too many requests"},"data":null,"result":null})";
    // Registration, device account and third-party account draw on the same bucket of three, so
    // the next request for an account is refused whichever of these routes it takes.
    ASSERT_EQ(Post("/user/register", "account=bob_1&password=hunter22&user_name=Bob&avatar=")->status, 200);
    EXPECT_EQ(Post("/user", "imei=a&user_name=Abc")->status, 200);
    EXPECT_EQ(Post("/third", "openid=fb1&user_name=Abc")->status, 200);
    const auto refused = Post("/user", "imei=a&user_name=Abc");
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->body, tooMany);
    // A bucket of 3 an hour regains one token in 20 minutes.
    clockMs += 20 * 60'000;
    EXPECT_EQ(Post("/user", "imei=a&user_name=Abc")->status, 200);
    // Twenty minutes brought back one token and not three, so the second request fails again.
    EXPECT_EQ(Post("/user", "imei=a&user_name=Abc")->status, 429);

    // Good logins cost nothing; failed ones do, and then every login waits.
    EXPECT_EQ(Get("/user/bob_1/hunter22")->status, 200);
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 401);
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 401);
    const auto locked = Get("/user/bob_1/wrongpass");
    EXPECT_EQ(locked->status, 429);
    EXPECT_EQ(locked->body, tooMany);
    // Even the right password is turned away while the two failures have the bucket empty.
    EXPECT_EQ(Get("/user/bob_1/hunter22")->status, 429);
    // Two an hour means one token back in 30 minutes, enough for this login.
    clockMs += 30 * 60'000;
    EXPECT_EQ(Get("/user/bob_1/hunter22")->status, 200);
}

// Charged before the password is checked: guesses in flight together get no more tries than
// the limit.
TEST_F(GameServerTest, SixtyConcurrentWrongPasswordsCheckAtMostThirty) {
    StopServer();
    config.failedLoginsPerHour = 30;
    StartServer();
    ASSERT_EQ(Post("/user/register", "account=bob_1&password=hunter22&user_name=Bob&avatar=")->status, 200);
    // A starting gate: each thread waits on the shared future, and set_value lets all of them go
    // at once, so that the guesses overlap.
    std::promise<void> go;
    const std::shared_future<void> started = go.get_future().share();
    std::vector<std::future<int>> guesses;
    for (int i = 0; i < 60; ++i) {
        // launch::async is needed here: a deferred task would run only inside get(), one guess
        // after another, and nothing would overlap.
        guesses.push_back(std::async(std::launch::async, [this, started, i] {
            // A client for each guess gives it a connection of its own instead of a turn on the
            // shared one.
            httplib::Client own("127.0.0.1", port);
            own.set_read_timeout(30);
            started.wait();
            const auto res = own.Get(("/user/bob_1/guess" + std::to_string(1000 + i)).c_str());
            // A guess without a reply is counted under -1, so it is missing from the sums below
            // and fails them.
            return res ? res->status : -1;
        }));
    }
    go.set_value();
    std::map<int, int> statuses;
    for (auto& guess : guesses) ++statuses[guess.get()];
    // Exact numbers are possible because clockMs stands still: no token comes back while the
    // guesses run.
    EXPECT_EQ(statuses[401], 30);
    EXPECT_EQ(statuses[429], 30);
    EXPECT_EQ(Get("/user/bob_1/hunter22")->status, 429);
}

// A wrong password costs as long for an account that does not exist as for one that does.
TEST_F(GameServerTest, AFailedLoginTakesAsLongForAKnownAndAnUnknownAccount) {
    ASSERT_EQ(Post("/user/register", "account=bob_1&password=hunter22&user_name=Bob&avatar=")->status, 200);
    // Expects 401 on each call, so the 31 failed logins of this test have to fit within the
    // configured limit; a 429 would fail the check and spoil the timing.
    const auto timed = [this](const std::string& path) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Get(path)->status, 401) << path;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Not measured, so that whatever the first failed login costs extra stays out of both lists.
    timed("/user/nobody_1/wrongpass");
    std::vector<double> known;
    std::vector<double> unknown;
    for (int i = 0; i < 15; ++i) {
        // Known and unknown names take turns, so a machine that slows down during the test weighs
        // on both lists alike.
        known.push_back(timed("/user/bob_1/wrongpass"));
        unknown.push_back(timed("/user/nobody_" + std::to_string(i) + "/wrongpass"));
    }
    // Takes its list by value because it sorts it. Of 15 times it returns the eighth, so a few
    // slow outliers do not count; the list must not be empty.
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    // The bounds allow a factor of two either way. If an unknown name were answered without the
    // work of a password check, the ratio would be far above that.
    const double ratio = median(known) / median(unknown);
    EXPECT_LT(ratio, 2.0);
    EXPECT_GT(ratio, 0.5);
}

// Successful logins are limited per address too, and each hands out a token: a player keeps
// only the newest ones, so a flood of logins cannot pile up tokens.
TEST_F(GameServerTest, SuccessfulLoginsAreLimitedAndAPlayerKeepsItsNewestTokens) {
    StopServer();
    config.loginsPerHour = 12;
    StartServer();
    const auto reg = Post("/user/register", "account=bob_1&password=hunter22&user_name=Bob&avatar=");
    ASSERT_EQ(reg->status, 200);
    const Account first{ExtractAccountId(reg->body), Json::parse(reg->body)["data"]["token"]};
    std::vector<Account> logins;
    for (int i = 0; i < 12; ++i) {
        const auto login = Get("/user/bob_1/hunter22");
        ASSERT_EQ(login->status, 200) << i;
        logins.push_back(Account{first.id, Json::parse(login->body)["data"]["token"]});
    }
    // The twelve logins used up the twelve tokens of the bucket; the registration before them took
    // none of these.
    EXPECT_EQ(Get("/user/bob_1/hunter22")->status, 429);
    // A wrong password is no successful login, and is refused all the same while the bucket is empty.
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 429);
    // At twelve an hour one token comes back in five minutes.
    clockMs += 5 * 60'000;
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 401);
    // Still 401 and not 429: the first wrong password did not use up the one token that had come
    // back.
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 401);
    // The registration's token and the first two logins' are retired by the newest ten.
    EXPECT_EQ(Upload(first, "song1", 10), 401);
    EXPECT_EQ(Upload(logins[0], "song1", 10), 401);
    EXPECT_EQ(Upload(logins[1], "song1", 10), 401);
    // Thirteen tokens were handed out, one at registration and twelve at login. Ten stay good,
    // which are logins 2 to 11.
    for (size_t i = 2; i < logins.size(); ++i) EXPECT_EQ(Upload(logins[i], "song1", 10 + i), 200) << i;
}

TEST_F(GameServerTest, ATokenUnusedForTheExpiryIsRefused) {
    StopServer();
    config.tokenDays = 2;
    StartServer();
    const Account player = NewAccount("Player");
    constexpr int64_t Day = 86'400'000;
    ASSERT_EQ(Upload(player, "song1", 10), 200);
    // Each use keeps the token alive for another two days.
    clockMs += Day + Day / 2;
    EXPECT_EQ(Upload(player, "song1", 20), 200);
    clockMs += Day + Day / 2;
    // Three days after the token was made but only a day and a half after its last use, so the two
    // days run from the use and not from the start.
    EXPECT_EQ(Upload(player, "song1", 30), 200);
    // One millisecond more than two days since the last accepted upload.
    clockMs += 2 * Day + 1;
    EXPECT_EQ(Upload(player, "song1", 40), 401);
    EXPECT_EQ(Get("/sign/getreward?user_id=" + player.id + "&reward_id=1", player.token)->status, 401);
    // The refused 40 left the 30 in place. Reading the ranking takes no token, so it still works
    // here.
    EXPECT_EQ(Ranking(player.id, "song1", 0, 0)[0]["point"], "30");
    // The expiry holds across a restart: it is kept with the token.
    StopServer();
    StartServer();
    EXPECT_EQ(Upload(player, "song1", 50), 401);
}

TEST_F(GameServerTest, ScoresForSongsOutsideTheCatalogueAreRefused) {
    const Account player = NewAccount("Player");
    // The id is well formed, so this is not the 400 of a malformed one: the song is looked up and
    // not found.
    const auto res =
        Post("/song/record", "user_id=" + player.id + "&song_id=invented1&action=0&point=5", player.token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(res->body, R"({"head":{"code":404,"msg":"no such song"},"data":null,"result":null})");
    // Reading is more lenient than writing: the ranking of an unknown song holds just the own row
    // with rank "0".
    const auto rows = Ranking(player.id, "invented1", 0, 20);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["rank"], "0");
    EXPECT_EQ(Upload(player, "song1", 5), 200);
}

TEST_F(GameServerTest, MissingRewardTableAnswersCode500) {
    const Account player = NewAccount("Player");
    StopServer();
    // Removed while the server is down, so it starts without the table. The start succeeds all the
    // same; the request for the list is what reports the error.
    std::filesystem::remove(staticDir / "daily_rewards.json");
    StartServer();
    const std::string reply = RewardList(player.id);
    EXPECT_NE(reply.find("\"code\":500"), std::string::npos);
    EXPECT_EQ(reply.find("\"code\":200"), std::string::npos);
}

TEST_F(GameServerTest, RegisteredAccountLogsInAndUpdatesItsProfile) {
    const auto reg = Post("/user/register", "account=bob_1&password=hunter22&user_name=Bob&avatar=");
    ASSERT_EQ(reg->status, 200);
    const std::string id = ExtractAccountId(reg->body);
    // The account name is taken. The login below with the first password shows that this second
    // registration did not replace it.
    EXPECT_EQ(Post("/user/register", "account=bob_1&password=other123&user_name=Bob&avatar=")->status, 409);
    EXPECT_EQ(Get("/user/bob_1/wrongpass")->status, 401);
    // An unknown name gets the same status as a wrong password, so the status does not tell which
    // names exist.
    EXPECT_EQ(Get("/user/nobody/hunter22")->status, 401);
    const auto login = Get("/user/bob_1/hunter22");
    ASSERT_EQ(login->status, 200);
    EXPECT_EQ(ExtractAccountId(login->body), id);
    const std::string token = Json::parse(login->body)["data"]["token"];

    // Sends every profile field at once, and uses the token from the login, not the one from the
    // registration. Commas and semicolons are allowed in the unlock lists.
    const auto update = Post("/userupdate",
                             "user_id=" + id +
                                 "&user_name=Robert&avatar=https://pics.example/a.png&coin=5&crown=12&star=3"
                                 "&speed=40&is_vip=1&level=2&diamond=7&physicalpower=5&unlockball=1,2"
                                 "&unlockmusic=3;4&user_data=x",
                             token);
    ASSERT_EQ(update->status, 200);
    const auto info = Json::parse(Get("/user/msg?user_id=" + id + "&aim_user_id=" + id)->body)["data"];
    EXPECT_EQ(info["user_name"], "Robert");
    EXPECT_EQ(info["crown"], "12");
    EXPECT_EQ(info["avatar"], "https://pics.example/a.png");

    const Account other = NewAccount("Other");
    const auto award =
        Json::parse(Get("/rank/award?user_id=" + other.id + "&skip=0&limit=10&is_fan=0")->body);
    ASSERT_EQ(award["data"].size(), 2u);
    EXPECT_EQ(award["data"][0]["user_id"], id);
    // This ranking orders players by crowns: point is the 12 sent as crown above. Other has no
    // place in it and gets the own row with rank "0".
    EXPECT_EQ(award["data"][0]["point"], "12");
    EXPECT_EQ(award["data"][1]["rank"], "0");
    const auto speed = Json::parse(Get("/rank/speed?user_id=" + id + "&skip=0&limit=10&is_fan=1")->body);
    // With is_fan=1 the page is empty here, so the single row is the player's own, and it still
    // carries its rank.
    ASSERT_EQ(speed["data"].size(), 1u);
    EXPECT_EQ(speed["data"][0]["rank"], "1");
}

TEST_F(GameServerTest, TotalsLevelsAndThirdPartyLogin) {
    const Account a = NewAccount("Alpha");
    const Account b = NewAccount("Beta");
    ASSERT_EQ(Upload(a, "song1", 100), 200);
    ASSERT_EQ(Upload(a, "song2", 300), 200);
    ASSERT_EQ(Upload(b, "song1", 350), 200);
    const auto all = Json::parse(Get("/song/record/all?user_id=" + b.id + "&skip=0&limit=10&is_fan=0")->body);
    ASSERT_EQ(all["data"].size(), 3u);
    EXPECT_EQ(all["data"][0]["user_id"], a.id);
    // The bests of all songs are added up: 100 + 300 puts Alpha ahead of Beta's 350, although Beta
    // leads on song1.
    EXPECT_EQ(all["data"][0]["point"], "400");
    EXPECT_EQ(all["data"][2]["rank"], "2");

    ASSERT_EQ(Post("/sign/record", "user_id=" + a.id + "&get_start=3&get_level=2", a.token)->status, 200);
    const auto level = Json::parse(Get("/sign/get_record?user_id=" + a.id)->body)["data"];
    EXPECT_EQ(level["get_start"], "3");
    EXPECT_EQ(level["get_level"], "2");

    const auto third = Post("/third", "openid=fb123&user_name=Social");
    ASSERT_EQ(third->status, 200);
    const std::string token = Json::parse(third->body)["data"]["token"];
    // The openid makes an account on its first use. After that it is not enough by itself: without
    // the account's token the login is refused, and with it the same account comes back.
    EXPECT_EQ(Post("/third", "openid=fb123&user_name=Social")->status, 401);
    const auto again = Post("/third", "openid=fb123&user_name=Social", token);
    ASSERT_EQ(again->status, 200);
    EXPECT_EQ(ExtractAccountId(again->body), ExtractAccountId(third->body));
}

TEST_F(GameServerTest, UnknownRoutesGetAnErrorEnvelope) {
    const auto res = Get("/no/such/route");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(res->body, R"({"head":{"code":404,"msg":"not found"},"data":null,"result":null})");
    // The path exists for GET; with POST it is treated as an unknown route.
    EXPECT_EQ(Post("/song/record/all", "x=1")->status, 404);
}

TEST_F(GameServerTest, ScoresSurviveARestartOnTheSameDatabase) {
    std::vector<Account> players;
    for (int i = 0; i < 30; ++i) {
        players.push_back(NewAccount("Player"));
        // Ten players for each of three songs, with points from 0 to 600 in steps of 100; the
        // steps repeat after seven players, which makes ties inside a song.
        ASSERT_EQ(Upload(players.back(), "song" + std::to_string(i % 3), 100 * (i % 7)), 200);
    }
    // A tie the later account reached first, so that the tie order is not the id order.
    ASSERT_EQ(Upload(players[29], "song3", 800), 200);
    ASSERT_EQ(Upload(players[0], "song3", 800), 200);
    std::vector<std::vector<Json>> before;
    // Limit 100 takes in the whole board of each song, and players[0]'s own row is part of what is
    // compared.
    for (int s = 0; s < 4; ++s) before.push_back(Ranking(players[0].id, "song" + std::to_string(s), 0, 100));
    StopServer();
    StartServer();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(Ranking(players[0].id, "song" + std::to_string(s), 0, 100), before[s]);
    const auto tie = Ranking(players[0].id, "song3", 0, 2);
    ASSERT_EQ(tie.size(), 3u);
    EXPECT_EQ(tie[0]["user_id"], players[29].id);
    EXPECT_EQ(tie[1]["user_id"], players[0].id);
    // Ties keep their order across the restart, and new bests rank after the old ones.
    ASSERT_EQ(Upload(players[1], "song0", 600), 200);
    const auto rows = Ranking(players[1].id, "song0", 0, 100);
    // Song0 already had 600 from players 6 and 27, so a third 600 made after the restart comes
    // behind both.
    EXPECT_EQ(rows.back()["rank"], "3");
}

// The database as it is, except that each score write waits until the test lets it go on to
// its commit or fails it.
class HeldScoreStore : public server::SqliteStore {
public:
    using SqliteStore::SqliteStore;

    // Returns at once and calls nothing back: the score and its callback wait in the queue until
    // the test calls Release. The lock is needed because the server calls this while the test's
    // thread waits or releases.
    void SaveScoreThen(const server::ScoreRecord& score, server::WriteDone done) override {
        std::lock_guard lock(mutex);
        held.push_back(Held{score, std::move(done)});
        changed.notify_all();
    }
    // Blocks until at least count writes are waiting. There is no timeout, so an upload that needs
    // a write must be on its way.
    void AwaitHeld(size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held.size() >= count; });
    }
    // The oldest held write goes on to its commit, or fails.
    void Release(bool commit) {
        // Moved out under the lock but finished after it is let go: done runs the server's code,
        // and a new SaveScoreThen from there would lock the same mutex again. At least one write
        // must be held, so AwaitHeld comes first.
        Held write;
        {
            std::lock_guard lock(mutex);
            write = std::move(held.front());
            held.pop_front();
        }
        if (commit) {
            // Names the base class on purpose: a plain call would reach the override and put the
            // write back into the queue.
            SqliteStore::SaveScoreThen(write.score, std::move(write.done));
        } else {
            // Reports a failed write without touching the database.
            write.done(false);
        }
    }

private:
    struct Held {
        server::ScoreRecord score;
        server::WriteDone done;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Held> held;
};

struct Answer {
    // Stays -1 when no reply came, which no HTTP status can be.
    int status = -1;
    std::string body;
};

// Runs the server on a HeldScoreStore. Uploads that need a write stay open until the test releases
// them, so they are sent from threads of their own while the test goes on asking the server.
class HeldCommitTest : public ServerFixture {
protected:
    std::unique_ptr<server::SqliteStore> OpenStore(const std::filesystem::path& file) override {
        auto opened = std::make_unique<HeldScoreStore>(file);
        // Taken before ownership passes to the caller. Each call sets it anew, so held points to
        // the store opened last.
        held = opened.get();
        return opened;
    }
    // An upload on a connection of its own, answered whenever the server answers it.
    std::future<Answer> UploadAside(const Account& account, int64_t point) {
        // Copies the account and the point, as the lambda runs on after this method has returned.
        // It needs a client of its own because the upload may stay open for long, while the test
        // still uses the shared one.
        return std::async(std::launch::async, [this, account, point] {
            httplib::Client other("127.0.0.1", port);
            // Bounds the wait: an upload that is never released ends as an Answer with status -1.
            other.set_read_timeout(10);
            const auto res =
                other.Post("/song/record", {{"Authorization", "Bearer " + account.token}},
                           "user_id=" + account.id + "&song_id=song1&action=0&point=" + std::to_string(point),
                           "application/x-www-form-urlencoded");
            return res ? Answer{res->status, res->body} : Answer{};
        });
    }
    static bool Answered(std::future<Answer>& answer) {
        // A wait of zero only looks and does not block.
        return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // A whole upload in one step: send, wait for the write, let it commit, return the answer. Only
    // for a score that is a new best, since another one makes no write and AwaitHeld would not
    // return. No other write may be held, as Release takes the oldest.
    Answer Committed(const Account& account, int64_t point) {
        auto answer = UploadAside(account, point);
        held->AwaitHeld(1);
        held->Release(true);
        return answer.get();
    }

    HeldScoreStore* held = nullptr;
};

// A new best is answered, and ranked, only once its commit is done; a score that is no new
// best needs no write and is answered at once.
TEST_F(HeldCommitTest, ANewBestIsAnsweredAndRankedOnlyOnceCommitted) {
    const Account rival = NewAccount("Rival");
    const Account player = NewAccount("Player");
    ASSERT_EQ(Committed(rival, 500).status, 200);

    auto pending = UploadAside(player, 900);
    held->AwaitHeld(1);
    // The write has reached the store and is not committed, so the client must not have its answer
    // yet.
    EXPECT_FALSE(Answered(pending));
    auto rows = Ranking(player.id, "song1", 0, 20);
    // Rival's row and the player's own, which still shows rank "0": the 900 is not visible yet.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["user_id"], rival.id);
    EXPECT_EQ(rows[1]["rank"], "0");
    // Below rival's best of 500, so it needs no write. It is answered while the other upload is
    // still held, and would hang here if it were queued as well.
    EXPECT_EQ(Upload(rival, "song1", 400), 200);

    held->Release(true);
    const Answer answer = pending.get();
    EXPECT_EQ(answer.status, 200);
    const auto data = Json::parse(answer.body)["data"];
    EXPECT_EQ(data["point"], "900");
    EXPECT_EQ(data["rank"], "1");
    rows = Ranking(player.id, "song1", 0, 20);
    // The player with 900, then rival with 500, then the player's own row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["user_id"], player.id);
    EXPECT_EQ(rows[2]["rank"], "1");
}

TEST_F(HeldCommitTest, AFailedCommitAnswers500AndChangesNoRanking) {
    const Account player = NewAccount("Player");
    ASSERT_EQ(Committed(player, 400).status, 200);
    auto pending = UploadAside(player, 900);
    held->AwaitHeld(1);
    held->Release(false);
    const Answer answer = pending.get();
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, R"({"head":{"code":500,"msg":"server error"},"data":null,"result":null})");
    EXPECT_EQ(Ranking(player.id, "song1", 0, 1)[0]["point"], "400");
    const auto all =
        Json::parse(Get("/song/record/all?user_id=" + player.id + "&skip=0&limit=1&is_fan=0")->body);
    // The total over all songs must not have counted the failed 900 either.
    EXPECT_EQ(all["data"][0]["point"], "400");
    // Sent again, it counts.
    ASSERT_EQ(Committed(player, 900).status, 200);
    // The failed 900 was not remembered as a best. Had it been, the repeat would have needed no
    // write and Committed would have waited without end.
    EXPECT_EQ(Ranking(player.id, "song1", 0, 1)[0]["point"], "900");
}

// Uploads waiting for their commit are bounded like the worker pool's queue.
TEST_F(HeldCommitTest, UploadsWaitingBeyondTheQueueAreAnswered503) {
    StopServer();
    // Leaves room for a single waiting upload, which the first one takes as soon as its write is
    // held.
    config.workQueue = 1;
    StartServer();
    const Account first = NewAccount("First");
    const Account second = NewAccount("Second");
    auto pending = UploadAside(first, 100);
    held->AwaitHeld(1);
    // Refused at once instead of waiting for room, which is why a plain Post on the shared client
    // is enough.
    const auto busy =
        Post("/song/record", "user_id=" + second.id + "&song_id=song1&action=0&point=200", second.token);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->body, R"({"head":{"code":503,"msg":"server busy"},"data":null,"result":null})");
    // The only write held is the first player's: the refused upload never reached the store.
    held->Release(true);
    EXPECT_EQ(pending.get().status, 200);
    // The finished upload gave its place back, so the second player's repeat is taken.
    EXPECT_EQ(Committed(second, 200).status, 200);
}

}  // namespace
}  // namespace server_test
