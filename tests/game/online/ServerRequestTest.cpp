#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OnlineFixture.h"
#include "game/online/ServerRequest.h"

namespace {

using ServerManager::ServerRequest;
using Method = engine::HttpRequest::Method;
using Fields = engine::HttpRequest::Fields;

std::vector<std::string> Names(const Fields& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

class ServerRequestTest : public OnlineFixture {
protected:
    // What a pull callback received; none while it has not run.
    std::optional<std::pair<bool, std::string>> pulled;
    std::optional<bool> pushed;

    ServerRequest::PullCallback Pulled() {
        return [this](bool success, std::string text) { pulled.emplace(success, std::move(text)); };
    }
    ServerRequest::PushCallback Pushed() {
        return [this](bool success) { pushed = success; };
    }
};

TEST_F(ServerRequestTest, PostsSendTheirFieldsInOrder) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* url;
        std::vector<std::string> fields;
    };
    ServerRequest account;
    const std::vector<Case> cases = {
        {"Set_SongScore",
         [] { ServerRequest::Set_SongScore("57", "s1", 0, "1234", {}); },
         "http://dev.test:8080/song/record",
         {"user_id", "song_id", "action", "point"}},
        {"QuickLogin",
         [&] { account.QuickLogin("imei1", "Abcdef", {}); },
         "http://dev.test:8080/user",
         {"imei", "user_name"}},
        {"ThridLogin",
         [&] { account.ThridLogin("open1", "Abcdef", {}); },
         "http://dev.test/third",
         {"openid", "user_name"}},
        {"Register",
         [&] { account.Register("acc", "secret", "Abcdef", "", {}); },
         "http://dev.test:8080/user/register",
         {"account", "password", "user_name", "avatar"}},
        {"UpdateUserInfo",
         [&] { account.UpdateUserInfo("57", "Abcdef", "", 1, 2, 3, 4, 0, 5, 6, 7, "b", "m", "d", {}); },
         "http://dev.test:8080/userupdate",
         {"user_id", "user_name", "avatar", "coin", "crown", "star", "speed", "is_vip", "level", "diamond",
          "physicalpower", "unlockball", "unlockmusic", "user_data"}},
        {"Set_Start_Level",
         [] { ServerRequest::Set_Start_Level("57", 3, 4, {}); },
         "http://dev.test:8080/sign/record",
         {"user_id", "get_start", "get_level"}},
    };
    for (const Case& c : cases) {
        http->sent.clear();
        c.send();
        ASSERT_EQ(http->sent.size(), 1u) << c.name;
        EXPECT_EQ(http->Request(0).method, Method::Post) << c.name;
        EXPECT_EQ(http->Request(0).url, c.url) << c.name;
        EXPECT_EQ(Names(http->Request(0).form), c.fields) << c.name;
    }
}

TEST_F(ServerRequestTest, TheScoreRecordPostsActionAsDecimalZero) {
    ServerRequest::Set_SongScore("57", "s1", 0, "98765", {});
    const Fields expected = {{"user_id", "57"}, {"song_id", "s1"}, {"action", "0"}, {"point", "98765"}};
    EXPECT_EQ(http->Request(0).form, expected);
}

TEST_F(ServerRequestTest, ReadsAreGetsOfTheirAddresses) {
    ServerRequest account;
    ServerRequest::Get_OneSondRanking("57", "s1", "0", "20", {});
    account.GetUserInfo("57", "58", {});
    ServerRequest::GetDailyList("57", {});
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(http->Request(0).url, "http://dev.test:8080/song/record?user_id=57&song_id=s1&skip=0&limit=20");
    EXPECT_EQ(http->Request(1).url, "http://dev.test:8080/user/msg?user_id=57&aim_user_id=58");
    EXPECT_EQ(http->Request(2).url, "http://dev.test:8080/sign/rewardlist?user_id=57");
    for (const auto& sent : http->sent) {
        EXPECT_EQ(sent.request.method, Method::Get);
        EXPECT_TRUE(sent.request.form.empty());
    }
    EXPECT_TRUE(
        log.Contains("准备发送请求http://dev.test:8080/song/record?user_id=57&song_id=s1&skip=0&limit=20"));
}

struct EnvelopeCase {
    const char* name;
    const char* body;
    std::optional<std::pair<bool, std::string>> pulled;  // none: no callback
    std::optional<bool> pushed;
    const char* error;  // a text the error log holds; "" for none
};

TEST_F(ServerRequestTest, RepliesAreDecodedAsEnvelopes) {
    const std::vector<EnvelopeCase> cases = {
        {"success with an object", R"({"head":{"code":200,"msg":"success"},"data":{"a":"1"},"result":null})",
         std::pair{true, std::string(R"({"a":"1"})")}, true, ""},
        {"success with an array",
         R"({"head":{"code":200,"msg":"success"},"data":[{"rank":"1"},{"rank":"0"}]})",
         std::pair{true, std::string(R"([{"rank":"1"},{"rank":"0"}])")}, true, ""},
        {"success with a scalar", R"({"head":{"code":200,"msg":"success"},"data":"57"})",
         std::pair{true, std::string(R"("57")")}, true, ""},
        {"another message", R"({"head":{"code":404,"msg":"no such user"},"data":null})",
         std::pair{false, std::string("no such user")}, false, "404:no such user"},
        {"success is case-sensitive", R"({"head":{"code":200,"msg":"Success"}})",
         std::pair{false, std::string("Success")}, false, "200:Success"},
        {"not JSON", "<html>oops</html>", std::nullopt, std::nullopt, "回复无法解析"},
        {"no head", R"({"data":[1,2]})", std::nullopt, std::nullopt, "回复无法解析"},
        {"a head that is no object", R"({"head":"ok"})", std::nullopt, std::nullopt, "回复无法解析"},
    };
    for (const EnvelopeCase& c : cases) {
        pulled.reset();
        pushed.reset();
        log.errors.clear();
        http->sent.clear();
        ServerRequest::PullData("http://dev.test:8080/x", Pulled());
        ServerRequest::PushData("http://dev.test:8080/y", {{"a", "1"}}, Pushed());
        http->AnswerOk(0, c.body);
        http->AnswerOk(1, c.body);
        Frames();
        EXPECT_EQ(pulled, c.pulled) << c.name;
        EXPECT_EQ(pushed, c.pushed) << c.name;
        if (*c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.name;
        } else {
            EXPECT_TRUE(log.errors.empty()) << c.name;
        }
    }
}

TEST_F(ServerRequestTest, PullLogsTheReplyAsItArrives) {
    ServerRequest::PullData("http://dev.test:8080/x", Pulled());
    http->AnswerOk(0, R"({"head":{"code":200,"msg":"success"},"data":{"v":"42"}})");
    Frames();
    EXPECT_TRUE(log.Contains(R"(收到回复：{"head":{"code":200,"msg":"success"},"data":{"v":"42"}})"));
}

// Anyone on the plain-HTTP path can answer; a value nested without bound would overflow the
// stack of the code that writes it as text, and a huge body would flood the log.
TEST_F(ServerRequestTest, ADeeplyNestedReplyIsRefusedAndLoggedCut) {
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    ServerRequest::PullData("http://dev.test:8080/x", Pulled());
    http->AnswerOk(0, R"({"head":{"code":200,"msg":"success"},"data":)" + deep + "}");
    Frames();
    EXPECT_FALSE(pulled);
    EXPECT_TRUE(log.Contains("回复无法解析"));
    for (const auto* lines : {&log.logs, &log.errors}) {
        for (const std::string& line : *lines) EXPECT_LT(line.size(), 5000u);
    }
}

TEST_F(ServerRequestTest, ARefusalWithAnErrorStatusStillReachesTheCaller) {
    ServerRequest::Set_SongScore("57", "s1", 0, "10", Pushed());
    http->AnswerHttpError(0, 401, R"({"head":{"code":401,"msg":"unauthorized"},"data":null,"result":null})");
    Frames();
    EXPECT_EQ(pushed, false);
    EXPECT_TRUE(log.Contains("401:unauthorized"));
}

TEST_F(ServerRequestTest, ATransferWithoutReplyRunsNoCallback) {
    ServerRequest::PullData("http://dev.test:8080/x", Pulled());
    ServerRequest::PushData("http://dev.test:8080/y", {}, Pushed());
    http->AnswerUnreachable(0);
    http->AnswerHttpError(1, 502, "Bad Gateway");
    Frames();
    EXPECT_FALSE(pulled);
    EXPECT_FALSE(pushed);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(ServerRequestTest, TheLoginPasswordNeverReachesTheLog) {
    ServerRequest account;
    account.Login("player", "hunter22", Pulled());
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->Request(0).url, "http://dev.test:8080/user/player/hunter22");
    EXPECT_TRUE(log.Contains("准备发送请求http://dev.test:8080/user/player"));

    account.Login("player", "hunter22", Pulled());
    http->AnswerOk(0, R"({"head":{"code":200,"msg":"success"},"data":{"user_id":"5","token":"tok-secret"}})");
    http->AnswerUnreachable(1);
    Frames();
    ASSERT_TRUE(pulled);
    EXPECT_TRUE(pulled->first);
    for (const auto* lines : {&log.logs, &log.warnings, &log.errors}) {
        for (const std::string& line : *lines) {
            EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
            EXPECT_EQ(line.find("tok-secret"), std::string::npos) << line;
        }
    }
}

TEST_F(ServerRequestTest, TheTokenGoesToTheGameServerOnly) {
    ServerRequest::PullData("http://dev.test:8080/x", {});
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_TRUE(http->Request(0).headers.empty()) << "no token stored yet";

    Preferences().SetString("ServerToken", "tok1");
    const Fields bearer = {{"Authorization", "Bearer tok1"}};
    const struct {
        const char* url;
        bool signed_;
    } cases[] = {
        {"http://dev.test:8080/x", true},
        {"http://DEV.test:8080/x?a=1", true},
        {"http://dev.test/third", true},
        {"https://release.test:8080/song/record", true},
        {"http://dev.test:8080@other.test/x", false},
        {"http://dev.test:8080@other.test:8080/x", false},
        {"http://dev.test.elsewhere:8080/x", false},
        {"https://dev.test:8080/x", false},
        {"http://dev.test:8081/x", false},
        {"http://other.test/packs", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        http->sent.clear();
        ServerRequest::PullData(c.url, {});
        ASSERT_EQ(http->sent.size(), 1u) << c.url;
        EXPECT_EQ(http->Request(0).headers, c.signed_ ? bearer : Fields{}) << c.url;
    }
}

TEST_F(ServerRequestTest, RowsCarryEveryMemberAsText) {
    const auto row = ServerRequest::Server_data::Parse(
        R"( {"rank":"3","user_id":"57","user_name":"Abcdef","avatar":"","point":12345,"is_vip":false,"level":"2"} )");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank, "3");
    EXPECT_EQ(row->user_id, "57");
    EXPECT_EQ(row->user_name, "Abcdef");
    EXPECT_EQ(row->avatar, "");
    EXPECT_EQ(row->point, "12345");
    EXPECT_EQ(row->is_vip, "false");
    EXPECT_EQ(row->level, "2");
    EXPECT_EQ(row->user_data, "");
    EXPECT_FALSE(ServerRequest::Server_data::Parse("[1]"));
    EXPECT_FALSE(ServerRequest::Server_data::Parse("{\"rank\":"));
}

}  // namespace
