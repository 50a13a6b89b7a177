// Deferred destroy as seen through weak handles, and scene loads between frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Checks when destroyed objects disappear and how a scene load replaces the object tree. Destroy
// and LoadScene only record a request, and the following Step carries it out after the components'
// updates. Scenes are registered under a name with a function that creates their objects through
// the engine. Weak handles show when an object has gone, and objects marked with DontDestroyOnLoad
// stay across loads together with their children.
class SceneTest : public ::testing::Test {
protected:
    Calls calls;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(SceneTest, DestroyIsSeenThroughWeakHandlesAtTheFrameEnd) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    Recorder& recorder = child.AddComponent<Recorder>(calls);
    ObjectHandle parentHandle(parent), childHandle(child);
    Weak<Recorder> componentHandle(recorder);
    // A handle to a component converts to a handle to its base class and goes dead along with it.
    Weak<Component> asBase(componentHandle);

    // Only the parent is asked to go. The child and its component must follow, and all the handles
    // must notice.
    parent.Destroy();
    parent.Destroy();  // twice is harmless
    EXPECT_TRUE(parentHandle.IsAlive());
    EXPECT_TRUE(parent.IsDestroyPending());
    EXPECT_EQ(engine::Find("c"), &child);  // still in the scene this frame

    engine.Step(0.1);
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_FALSE(asBase.IsAlive());
    EXPECT_EQ(engine::Find("c"), nullptr);
    EXPECT_FALSE(Weak<GameObject>().IsAlive());
}

// Destroys another object from its OnDestroy.
class TakesAlong : public Component {
public:
    explicit TakesAlong(GameObject& other) : other(other) {}
    void OnDestroy() override {
        // The handle gives null once its object is gone, so the order in which the two objects are
        // destroyed does not matter.
        if (auto* target = other.Get()) target->Destroy();
    }

private:
    ObjectHandle other;
};

TEST_F(SceneTest, DestroyFromOnDestroyHappensInTheSameFrame) {
    GameObject& first = engine.CreateObject("first");
    GameObject& second = engine.CreateObject("second");
    first.AddComponent<TakesAlong>(second);
    ObjectHandle secondHandle(second);
    // The second request is made while the first object is being destroyed at the end of the
    // frame. It has to be carried out in that same step, not left for the next one.
    first.Destroy();
    engine.Step(0);
    EXPECT_FALSE(secondHandle);
}

TEST_F(SceneTest, LoadingASceneKeepsPersistentObjects) {
    // Registering only stores the function; the objects are created when the scene is loaded.
    engine.RegisterScene("MainScene", [this] {
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Recorder>(calls);
        engine.CreateObject("panel", &canvas);
    });
    engine.RegisterScene("GameScene",
                         [this] { engine.CreateObject("GameManager").AddComponent<Recorder>(calls); });

    engine.LoadScene("MainScene");
    EXPECT_EQ(engine.ActiveSceneName(), "");  // between frames only
    engine.Step(0.1);
    EXPECT_EQ(engine.ActiveSceneName(), "MainScene");
    ASSERT_NE(engine::Find("Canvas/panel"), nullptr);

    GameObject& manager = engine.CreateObject("ServerMgr");
    GameObject& managerChild = engine.CreateObject("inner", &manager);
    engine::DontDestroyOnLoad(managerChild);  // marks the top-level object
    EXPECT_TRUE(manager.IsPersistent());
    ObjectHandle canvas(engine::Find("Canvas"));
    // Lets this frame pass and then clears the list, so only the frame of the load is recorded
    // below.
    engine.Step(0.1);
    calls.clear();

    engine.LoadScene("GameScene");
    engine.Step(0.1);
    // The old scene gets a last Update and is taken down before the new objects wake. GameManager
    // has no Start yet, as that waits for the next frame.
    EXPECT_THAT(calls, ElementsAre("Canvas.Update", "Canvas.OnDisable", "Canvas.OnDestroy",
                                   "GameManager.Awake", "GameManager.OnEnable"));
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_FALSE(canvas);
    EXPECT_EQ(engine::Find("ServerMgr/inner"), &managerChild);
    EXPECT_NE(engine::Find("GameManager"), nullptr);
    // The two roots are ServerMgr and GameManager; "inner" is a child and does not count.
    EXPECT_EQ(engine.RootObjects().size(), 2u);

    // Reloading the open scene builds it afresh.
    ObjectHandle oldManager(engine::Find("GameManager"));
    engine.LoadScene("GameScene");
    engine.Step(0.1);
    EXPECT_FALSE(oldManager);
    EXPECT_NE(engine::Find("GameManager"), nullptr);
}

// Keeps the first instance; a later copy destroys its own object when it wakes.
class SingleManager : public Component {
public:
    // Static, so it is shared by all engines in the process. OnDestroy has to reset it, or the
    // next engine would find a pointer to a destroyed object and its first instance would remove
    // itself.
    static inline SingleManager* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            gameObject().Destroy();
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // The check matters for a copy: its destruction must not clear the pointer to the instance
        // that was kept.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(SceneTest, CopyDestroyedWhileTheSceneWakesNeverStarts) {
    engine.RegisterScene("MainScene", [this] {
        GameObject& toast = engine.CreateObject("ToastManager");
        toast.AddComponent<SingleManager>();
        toast.AddComponent<Recorder>(calls);
    });
    engine.LoadScene("MainScene");
    engine.Step(0);
    SingleManager* first = SingleManager::instance;
    // The first ToastManager is persistent and survives this load, so the scene's function makes a
    // second one. That one asks for its own destruction in Awake and has to be gone before another
    // frame updates it.
    engine.LoadScene("MainScene");
    engine.Step(0);
    calls.clear();
    engine.Step(0);
    EXPECT_EQ(SingleManager::instance, first);
    EXPECT_THAT(calls, ElementsAre("ToastManager.Update"));  // the kept one only
    EXPECT_EQ(engine.RootObjects().size(), 1u);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndTheOpenOneStays) {
    engine.RegisterScene("StartScene", [this] { engine.CreateObject("Logo"); });
    engine.LoadScene("StartScene");
    engine.Step(0);
    // Capturing starts after the valid load, so the single error can only come from the unknown
    // name.
    LogCapture log;
    engine.LoadScene("NoSuchScene");
    engine.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "StartScene");
    EXPECT_NE(engine::Find("Logo"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("NoSuchScene"), std::string::npos);
}

TEST_F(SceneTest, LastLoadRequestOfAFrameWins) {
    // The sum tells which functions ran: 1 for A alone, 10 for B alone, 11 for both.
    int built = 0;
    engine.RegisterScene("A", [&] { built += 1; });
    engine.RegisterScene("B", [&] { built += 10; });
    engine.LoadScene("A");
    engine.LoadScene("B");
    engine.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "B");
    EXPECT_EQ(built, 10);
}

TEST(EngineTeardownTest, RunsDisableAndDestroyOfEveryObject) {
    Calls calls;
    {
        Engine engine;
        engine.CreateObject("x").AddComponent<Recorder>(calls);
        // Being persistent protects from scene loads, not from the end of the engine: "y" sits
        // under this object and still gets both callbacks.
        engine::DontDestroyOnLoad(engine.CreateObject("kept"));
        engine.CreateObject("y", engine::Find("kept")).AddComponent<Recorder>(calls);
        calls.clear();
    }
    // Each top-level tree is finished before the next one begins, so x is destroyed before y is
    // disabled.
    EXPECT_THAT(calls, ElementsAre("x.OnDisable", "x.OnDestroy", "y.OnDisable", "y.OnDestroy"));
}

}  // namespace
}  // namespace engine::test
