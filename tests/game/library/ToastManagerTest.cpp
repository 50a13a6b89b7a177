// Toasts: a second at full opacity, a second's fade, no queue, one manager per process.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/common/ToastManager.h"

namespace {

constexpr double Frame = 1.0 / 60;

class ToastManagerTest : public ::testing::Test {
protected:
    ToastManagerTest() {
        engine.RegisterScene("First", [] { engine::Instantiate(ToastTemplate); });
        engine.RegisterScene("Second", [] { engine::Instantiate(ToastTemplate); });
        engine.LoadScene("First");
        engine.Step(Frame);
    }
    // Runs frames until `seconds` of game time have passed since the start of the clock.
    void RunUntil(double seconds) {
        while (engine.GetTime().time + Frame / 2 < seconds) engine.Step(Frame);
    }
    float Alpha() { return engine.Find("toastObject")->GetComponent<engine::CanvasGroup>()->alpha; }
    std::string Shown() { return engine.Find("toastObject/text_toast")->GetComponent<engine::Text>()->text; }

    engine::Engine engine;
};

TEST_F(ToastManagerTest, HiddenUntilAToastThenFullForASecondAndGoneAtTwo) {
    EXPECT_EQ(Alpha(), 0);
    const double start = engine.GetTime().time;
    ToastManager::Instance()->ShowToast("Get 100 coins!");
    EXPECT_EQ(Shown(), "Get 100 coins!");
    EXPECT_EQ(Alpha(), 1);
    RunUntil(start + 0.98);
    EXPECT_EQ(Alpha(), 1);
    RunUntil(start + 1.5);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    RunUntil(start + 2.05);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(ToastManagerTest, ASecondToastShowsAtOnceAndTheFirstFadeStillStartsOnTime) {
    const double start = engine.GetTime().time;
    ToastManager::Instance()->ShowToast("Lack of Coins");
    RunUntil(start + 0.5);
    ToastManager::Instance()->ShowToast("Get Energy!");
    EXPECT_EQ(Shown(), "Get Energy!");
    EXPECT_EQ(Alpha(), 1);
    RunUntil(start + 0.98);
    EXPECT_EQ(Alpha(), 1);
    RunUntil(start + 1.25);
    EXPECT_LT(Alpha(), 0.9f);  // the first toast's fade, 1 s after the first call
    RunUntil(start + 2.6);     // the second's fade ends 2.5 s after the first call
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Shown(), "Get Energy!");
}

TEST_F(ToastManagerTest, ALaterToastDoesNotStopAFadeUnderWay) {
    const double start = engine.GetTime().time;
    ToastManager::Instance()->ShowToast("Lack of Coins");
    RunUntil(start + 1.5);
    const float halfFaded = Alpha();
    EXPECT_LT(halfFaded, 0.7f);
    ToastManager::Instance()->ShowToast("Get Energy!");
    EXPECT_EQ(Shown(), "Get Energy!");
    EXPECT_EQ(Alpha(), 1);
    engine.Step(Frame);
    EXPECT_LT(Alpha(), halfFaded);  // the first fade runs on to its end at 2 s
    RunUntil(start + 2.05);
    EXPECT_EQ(Alpha(), 0);
    RunUntil(start + 3.6);  // the second toast's own fade starts from there
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(ToastManagerTest, OneManagerSurvivesSceneLoadsAndASecondIsDestroyed) {
    ToastManager* first = ToastManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().IsPersistent());
    engine.LoadScene("Second");
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(ToastManager::Instance(), first);
    EXPECT_EQ(engine.RootObjects().size(), 1u);  // the scene's copy is gone
    first->ShowToast("Lack of Energy");
    EXPECT_EQ(Shown(), "Lack of Energy");
}

TEST(ToastManagerAlone, NoManagerInTheSceneGivesNone) {
    engine::Engine engine;
    EXPECT_EQ(ToastManager::Instance(), nullptr);
}

}  // namespace
