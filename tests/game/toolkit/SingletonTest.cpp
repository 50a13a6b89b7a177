// The toolkit bootstrap: registration on the root object, one Init, reverse release order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "game/toolkit/AdmobManager.h"
#include "game/toolkit/SDKManager.h"

namespace {

using TavrentTools::SDKManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by every TestManager<N>, so it shows the order of calls across types. It outlives a
// single test, which is why the fixture's constructor clears it.
std::vector<std::string> trace;

// Each N is a type of its own with an instance slot of its own: filling First's slot leaves
// Second's empty.
template <int N>
class TestManager : public TavrentTools::Singleton<TestManager<N>> {
public:
    void Init() override { trace.push_back("Init " + std::to_string(N)); }
    void Release() override { trace.push_back("Release " + std::to_string(N)); }
};
using First = TestManager<1>;
using Second = TestManager<2>;

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // The simulated ad network is in place before a test body can create the SDKManager
        // object.
        engine::GetServices(engine) = Ads();
        trace.clear();
    }
    static engine::Services Ads() {
        engine::Services services;
        services.ads = std::make_unique<engine::SimulatedAdNetwork>(engine::AdSimulation{});
        return services;
    }
    engine::GameObject& Bootstrap() {
        engine::GameObject& root = engine.CreateObject("SDKManager");
        // Switched off before the component is added, so that registration waits for
        // SetActive(true) and the empty slot can be checked in between.
        root.SetActive(false);
        root.AddComponent<SDKManager>();
        EXPECT_EQ(TavrentTools::AdmobManager::GetInstance(), nullptr);  // until activated
        root.SetActive(true);
        return root;
    }

    // Declared before engine, so it is built first and destroyed last and is there for the
    // engine's whole life.
    LogCapture log;
    engine::Engine engine;
};

TEST_F(SingletonTest, BootstrapKeepsTheRootAndRegistersTheAdManagerOnce) {
    engine.RegisterScene("Next", [] {});
    engine::GameObject& root = Bootstrap();
    auto* ads = TavrentTools::AdmobManager::GetInstance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(&ads->gameObject(), &root);
    engine.LoadScene("Next");
    engine.Step(1.0 / 60);
    EXPECT_TRUE(root.IsPersistent());
    EXPECT_EQ(TavrentTools::AdmobManager::GetInstance(), ads);
    // Counted after the scene change: neither that nor the step ran Init again.
    EXPECT_EQ(log.Count("AdmobManager Init"), 1);
}

TEST_F(SingletonTest, AddSingletonTwiceRegistersOnce) {
    engine::GameObject& root = Bootstrap();
    SDKManager::AddSingleton<First>();
    SDKManager::AddSingleton<First>();
    EXPECT_EQ(root.GetComponentsInChildren<First>().size(), 1u);
    EXPECT_EQ(First::GetInstance(), root.GetComponent<First>());
    engine.Quit();
    // A second entry for First would show here as another "Init 1" or "Release 1".
    EXPECT_THAT(trace, ElementsAre("Init 1", "Release 1"));
}

TEST_F(SingletonTest, SetInstanceKeepsTheFirstUntilItIsDestroyed) {
    engine::GameObject& a = engine.CreateObject("a");
    engine::GameObject& b = engine.CreateObject("b");
    First& first = a.AddComponent<First>();
    First& second = b.AddComponent<First>();
    // Adding the component does not fill the slot by itself; here only SetInstance does.
    EXPECT_EQ(First::GetInstance(), nullptr);
    first.SetInstance(&first);
    second.SetInstance(&second);
    EXPECT_EQ(First::GetInstance(), &first);
    a.Destroy();
    engine.Step(1.0 / 60);
    // The slot is empty once its owner is gone. It does not pass to second, whose earlier
    // SetInstance had no lasting effect, so second has to claim it again.
    EXPECT_EQ(First::GetInstance(), nullptr);
    second.SetInstance(&second);
    EXPECT_EQ(First::GetInstance(), &second);
}

TEST_F(SingletonTest, QuitReleasesInReverseOrderOfRegistration) {
    Bootstrap();
    SDKManager::AddSingleton<First>();
    SDKManager::AddSingleton<Second>();
    EXPECT_THAT(trace, ElementsAre("Init 1", "Init 2"));
    engine.Quit();
    EXPECT_THAT(trace, ElementsAre("Init 1", "Init 2", "Release 2", "Release 1"));
}

TEST_F(SingletonTest, GetSingletonAddsAnInitialisedManager) {
    engine::GameObject& root = Bootstrap();
    Second* made = SDKManager::GetSingleton<Second>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, root.GetComponent<Second>());
    EXPECT_EQ(Second::GetInstance(), made);
    EXPECT_EQ(SDKManager::GetSingleton<Second>(), made);
    // Still a single "Init 2": the second GetSingleton found the manager and did not initialise it
    // again.
    EXPECT_THAT(trace, ElementsAre("Init 2"));
}

TEST_F(SingletonTest, BeforeTheBootstrapNothingRegisters) {
    SDKManager::AddSingleton<First>();
    EXPECT_EQ(SDKManager::GetSingleton<First>(), nullptr);
    EXPECT_EQ(First::GetInstance(), nullptr);
    EXPECT_THAT(trace, IsEmpty());
    // One error comes from AddSingleton and one from GetSingleton; the GetInstance call logs none.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SingletonTest, ClearCanvasDestroysTheCanvasChildrenOnly) {
    SDKManager& sdk = *Bootstrap().GetComponent<SDKManager>();
    sdk.ClearCanvas();  // no canvas: nothing
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    sdk.ClearCanvas();  // no children: nothing
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Find("Canvas"), &canvas);

    engine.CreateObject("panel", &canvas);
    // The label sits below the dialog, not directly below the canvas, so the canvas has two
    // children here, and both must go.
    engine.CreateObject("label", &engine.CreateObject("dialog", &canvas));
    sdk.ClearCanvas();
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.Find("Canvas"), &canvas);
    EXPECT_EQ(canvas.ChildCount(), 0u);
    EXPECT_NE(engine.Find("SDKManager"), nullptr);
}

}  // namespace
