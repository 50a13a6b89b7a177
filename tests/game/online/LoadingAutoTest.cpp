/*
 * Checks that loading indicators follow the state of the GET requests ServerMgr runs. A test
 * builds indicators, starts a request, answers it through the fake client and steps frames, then
 * reads which of the two marks is active. Indicators have to be registered to be told of a change,
 * and the flag given at creation decides whether one stays registered after a failure.
 */
#include "OnlineFixture.h"
#include "game/online/ListenLoadingStatue.h"
#include "game/online/LoadingAuto.h"
#include "game/online/ServerMgr.h"

namespace {

class LoadingAutoTest : public OnlineFixture {
protected:
    // An indicator object with its container of the two marks.
    struct Indicator {
        engine::GameObject* object;
        engine::GameObject* container;
        LoadingAuto* component;

        // The marks are found by position, so Make must create "loading" before "failed".
        bool LoadingShown() const { return container->Child(0)->ActiveSelf(); }
        bool FailedShown() const { return container->Child(1)->ActiveSelf(); }
    };

    Indicator Make(bool isDestory) {
        engine::GameObject& object = engine.CreateObject("LoadingIndicator");
        engine::GameObject& container = engine.CreateObject("mLoading", &object);
        engine.CreateObject("loading", &container);
        engine.CreateObject("failed", &container);
        LoadingAuto& component = object.AddComponent<LoadingAuto>(&container, isDestory);
        return {&object, &container, &component};
    }

    void Get(bool succeeds) {
        ServerMgr& manager = ServerMgr::Instance();
        // The request is sent as soon as the routine starts, before any frame runs. That is why
        // the last entry of sent is already this one on the next line.
        manager.StartRoutine(manager.Server_Get("http://dev.test:8080/g", {}, {}));
        const std::size_t index = http->sent.size() - 1;
        if (succeeds) {
            http->AnswerOk(index, "ok");
        } else {
            http->AnswerUnreachable(index);
        }
        Frames(2);
    }
};

TEST_F(LoadingAutoTest, WithNoRequestMadeTheLoadingMarkShows) {
    const Indicator indicator = Make(true);
    EXPECT_TRUE(indicator.LoadingShown());
    EXPECT_FALSE(indicator.FailedShown());
    // Thirty frames are half a second, well past that check.
    Frames(30);  // the check a quarter second after creation
    EXPECT_TRUE(indicator.LoadingShown());
    EXPECT_FALSE(indicator.FailedShown());
}

TEST_F(LoadingAutoTest, IndicatorsFollowAFailedThenASuccessfulGet) {
    const Indicator first = Make(true);
    const Indicator second = Make(true);
    Get(false);
    for (const Indicator& indicator : {first, second}) {
        EXPECT_FALSE(indicator.LoadingShown());
        EXPECT_TRUE(indicator.FailedShown());
    }
    EXPECT_TRUE(log.Contains("Faild"));

    ServerMgr& manager = ServerMgr::Instance();
    manager.StartRoutine(manager.Server_Get("http://dev.test:8080/g", {}, {}));
    // No frame has run since the routine started, so the indicator is told at the start of a
    // request and not only at its end.
    EXPECT_TRUE(first.LoadingShown());  // shown again while the request runs
    http->AnswerOk(http->sent.size() - 1, "ok");
    Frames(2);
    for (const Indicator& indicator : {first, second}) {
        EXPECT_FALSE(indicator.LoadingShown());
        EXPECT_FALSE(indicator.FailedShown());
    }
}

TEST_F(LoadingAutoTest, AnIndicatorRegisteredWhileEnabledLeavesAfterAFailure) {
    const Indicator indicator = Make(false);
    Get(false);
    EXPECT_TRUE(indicator.FailedShown());

    // No longer registered: the next request leaves it as it was.
    Get(true);
    // A registered indicator would have hidden its failed mark after this success, so the mark
    // still showing proves that it left.
    EXPECT_TRUE(indicator.FailedShown());

    // Enabling it again registers it and shows the current state.
    indicator.object->SetActive(false);
    indicator.object->SetActive(true);
    // The last request succeeded, so the current state is neither mark.
    EXPECT_FALSE(indicator.LoadingShown());
    EXPECT_FALSE(indicator.FailedShown());
    Get(false);
    EXPECT_TRUE(indicator.FailedShown());
}

TEST_F(LoadingAutoTest, ADestroyedIndicatorIsNotNotified) {
    const Indicator gone = Make(true);
    const Indicator kept = Make(true);
    // The destroyed indicator was registered too. The frame lets the removal take place before the
    // failure is announced to those left.
    gone.object->Destroy();
    Frames();
    Get(false);
    EXPECT_TRUE(kept.FailedShown());
}

TEST_F(LoadingAutoTest, AMissingMarkIsSkipped) {
    engine::GameObject& object = engine.CreateObject("Bare");
    engine::GameObject& container = engine.CreateObject("mLoading", &object);
    object.AddComponent<LoadingAuto>(&container, true);
    Get(false);
    Get(true);
    // The first component stays registered, so the last request reaches both a container without
    // marks and a null container. Neither may log an error.
    object.AddComponent<LoadingAuto>(nullptr, true);
    Get(false);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
