/*
 * Drives the request manager without a server: a test starts a GET or POST, answers it by its
 * index in `http->sent`, and runs frames so that the waiting routine can go on. It then looks at
 * the stored reply, the loading state, the log and how often the action ran. A success stores the
 * reply and runs the action; a failure does neither. Only GETs move the loading state, so a POST
 * leaves it as it was.
 */
#include <set>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "game/online/ServerMgr.h"

namespace {

using Method = engine::HttpRequest::Method;

class ServerMgrTest : public OnlineFixture {
protected:
    ServerMgr& Manager() { return ServerMgr::Instance(); }

    void Get(const std::string& url) {
        // The field is passed to show that a GET drops it: the request that goes out must have an
        // empty form.
        Manager().StartRoutine(Manager().Server_Get(url, {{"ignored", "1"}}, [this] {
            ++actions;
            // Needs a non-empty reply, since an empty one reads as none. The test for empty
            // replies therefore starts its own routine.
            seen = *Manager().Get_Server_Get_Data();
        }));
    }
    void Post(const std::string& url) {
        Manager().StartRoutine(Manager().Server_Post(url, {{"a", "1"}, {"b", "2"}}, [this] { ++actions; }));
    }

    int actions = 0;
    std::string seen;  // the reply text the last action read
};

TEST_F(ServerMgrTest, IsOnePersistentObjectMadeOnFirstUse) {
    // Has to come before the first Instance() call, which creates the object.
    EXPECT_EQ(engine.Find("ServerMgr"), nullptr);
    ServerMgr& first = ServerMgr::Instance();
    EXPECT_EQ(&ServerMgr::Instance(), &first);
    engine::GameObject* holder = engine.Find("ServerMgr");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->IsPersistent());
    EXPECT_EQ(holder->GetComponent<ServerMgr>(), &first);
    // The state is Loading even before any request was made.
    EXPECT_EQ(first.mLoading(), ServerMgr::Loading::Loading);

    engine.RegisterScene("Other", [] {});
    // Loading another scene would remove an ordinary object; the manager must still be the same
    // one afterwards.
    engine.LoadScene("Other");
    Frames();
    EXPECT_EQ(&ServerMgr::Instance(), &first);
}

TEST_F(ServerMgrTest, AGetStoresTheReplyAndRunsTheAction) {
    Get("http://dev.test:8080/a");
    // The request is sent as soon as the routine starts, before any frame.
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->Request(0).method, Method::Get);
    EXPECT_TRUE(http->Request(0).form.empty());
    EXPECT_EQ(Manager().mLoading(), ServerMgr::Loading::Loading);
    EXPECT_TRUE(log.Contains("加载中..."));

    http->AnswerOk(0, "first");
    Frames(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(seen, "first");
    EXPECT_EQ(Manager().mLoading(), ServerMgr::Loading::LoadSuccess);
}

TEST_F(ServerMgrTest, AFailedGetKeepsThePreviousReplyAndRunsNothing) {
    Get("http://dev.test:8080/a");
    http->AnswerOk(0, "first");
    Frames(2);
    // `i` is also the request's index, as request 0 was the successful one. The first round has no
    // connection, the second an HTTP error with a body, which must not be stored.
    for (int i = 1; i <= 2; ++i) {
        Get("http://dev.test:8080/b");
        if (i == 1) http->AnswerUnreachable(i);
        if (i == 2) http->AnswerHttpError(i, 500, "broken");
        Frames(2);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Manager().server_Get_Data, "first");
        EXPECT_EQ(Manager().mLoading(), ServerMgr::Loading::LoadFaild);
    }
    EXPECT_TRUE(log.Contains("下载失败"));
}

TEST_F(ServerMgrTest, AnEmptyReplyReadsAsNothing) {
    // Before any request there is no reply either, so callers cannot tell the two cases apart by
    // this call.
    EXPECT_FALSE(Manager().Get_Server_Get_Data());
    Manager().StartRoutine(Manager().Server_Get("http://dev.test:8080/a", {}, [this] {
        ++actions;
        // The action still runs: an empty reply counts as a success.
        EXPECT_FALSE(Manager().Get_Server_Get_Data());
    }));
    http->AnswerOk(0, "");
    Frames(2);
    EXPECT_EQ(actions, 1);
}

TEST_F(ServerMgrTest, APostSendsItsFormAndLeavesTheLoadingStateAlone) {
    Post("http://dev.test:8080/p");
    const engine::HttpRequest::Fields form = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(http->Request(0).method, Method::Post);
    EXPECT_EQ(http->Request(0).form, form);
    http->AnswerOk(0, "posted");
    Frames(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Manager().server_Get_Data, "posted");

    Post("http://dev.test:8080/q");
    http->AnswerHttpError(1, 400, "no");
    Frames(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Manager().server_Get_Data, "posted");
    EXPECT_TRUE(log.Contains("上传失败：http://dev.test:8080/q"));
    // Still the initial value, after one successful and one failed POST.
    EXPECT_EQ(Manager().mLoading(), ServerMgr::Loading::Loading);
}

TEST_F(ServerMgrTest, RandomNamesAreOneCapitalAndFiveSmallLetters) {
    std::set<char> letters;
    for (int i = 0; i < 500; ++i) {
        const std::string name = Manager().Randomname();
        ASSERT_EQ(name.size(), 6u);
        EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
        for (std::size_t k = 1; k < name.size(); ++k) {
            EXPECT_TRUE(name[k] >= 'a' && name[k] <= 'z') << name;
            letters.insert(name[k]);
        }
    }
    // 500 names give 2500 small letters, so a missing one means a wrong range, such as one that
    // stops at 'y', and not bad luck.
    EXPECT_EQ(letters.size(), 26u);
}

TEST_F(ServerMgrTest, TheDeviceAccountRequestPostsTheDeviceIdAndARandomName) {
    Manager().DailyServer_QuickLogin([this] { ++actions; });
    ASSERT_EQ(http->sent.size(), 1u);
    const engine::HttpRequest& request = http->Request(0);
    EXPECT_EQ(request.method, Method::Post);
    EXPECT_EQ(request.url, "http://dev.test:8080/user");
    ASSERT_EQ(request.form.size(), 2u);
    EXPECT_EQ(request.form[0], (std::pair<std::string, std::string>{"imei", "device-0001"}));
    EXPECT_EQ(request.form[1].first, "user_name");
    // The name is random, so only its length can be checked here.
    EXPECT_EQ(request.form[1].second.size(), 6u);
    // No token is stored yet, so no Authorization header is sent.
    EXPECT_TRUE(request.headers.empty());
}

TEST_F(ServerMgrTest, TheAccountTokenIsKeptWithTheFirstAccountOnly) {
    const std::string reply =
        R"({"head":{"code":200,"msg":"success"},"data":{"user_id":"57","user_name":"Abcdef","token":"tok57"},"result":null})";
    Manager().DailyServer_QuickLogin([this] {
        ++actions;
        // The id is stored inside the action, while the token is kept by the manager itself. Once
        // both are there, the next account reply changes neither.
        DailyUrl::GetDailyUser_id("57");  // as the caller stores the id it reads
    });
    http->AnswerOk(0, reply);
    Frames(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Preferences().GetString("ServerToken"), "tok57");

    // A second account reply is ignored by the store, token and id alike.
    Manager().DailyServer_QuickLogin([this] { ++actions; });
    http->AnswerOk(
        1,
        R"({"head":{"code":200,"msg":"success"},"data":{"user_id":"58","user_name":"B","token":"tok58"}})");
    Frames(2);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(Preferences().GetString("ServerToken"), "tok57");
    // The common start of "tok57" and "tok58", so one check covers both tokens.
    EXPECT_FALSE(log.Contains("tok5"));
}

TEST_F(ServerMgrTest, CheckInRequestsAreGetsWithTheToken) {
    Preferences().SetString("ServerToken", "tok57");
    // The actions may be empty because these requests are never answered; only what was sent is
    // examined.
    Manager().DailyServer_Rewardlist("57", {});
    Manager().DailyServer_GetReward("57", "3", {});
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(http->Request(0).url, "http://dev.test:8080/sign/rewardlist?user_id=57");
    EXPECT_EQ(http->Request(1).url, "http://dev.test:8080/sign/getreward?user_id=57&reward_id=3");
    const engine::HttpRequest::Fields bearer = {{"Authorization", "Bearer tok57"}};
    for (const auto& sent : http->sent) {
        EXPECT_EQ(sent.request.method, Method::Get);
        EXPECT_EQ(sent.request.headers, bearer);
    }
}

}  // namespace
