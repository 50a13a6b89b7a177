// Lifecycle order of components: creation, activation of parents and children,
// enabling, destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks which lifecycle callbacks reach a component and in what order. Recorder components append
// the object's name and the callback to the fixture's list, and Take hands that list over and
// empties it, so each expectation sees only what happened since the previous one. Adding a
// component or changing an active or enabled state calls back at once where it applies, while
// Start, Update and destruction wait for a Step.
class LifecycleTest : public ::testing::Test {
protected:
    // The calls so far, then forgets them.
    Calls Take() { return std::exchange(calls, {}); }

    Calls calls;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(LifecycleTest, RunsAwakeEnableStartUpdateThenDisableDestroy) {
    GameObject& object = engine.CreateObject("a");
    object.AddComponent<Recorder>(calls);
    // The object is active, so both calls are made within AddComponent, before any frame has run.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.Update"));

    object.Destroy();
    EXPECT_THAT(Take(), IsEmpty());  // deferred to the frame's end
    engine.Step(0.1);
    // A destroy request does not cancel the frame in progress: the object still gets its Update
    // before it is disabled and destroyed.
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.OnDisable", "a.OnDestroy"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, SetActiveReachesChildrenAndStopsUpdates) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    parent.AddComponent<Recorder>(calls);
    child.AddComponent<Recorder>(calls);
    engine.Step(0.1);
    Take();

    // Only the combined state of the child changes, not its own flag. That flag is what lets the
    // child come back when the parent is switched on again.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("p.Update", "c.Update"));  // Start ran once only
}

TEST_F(LifecycleTest, InactiveChildStaysAsleepUntilItsOwnActivation) {
    GameObject& parent = engine.CreateObject("p");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("c", &parent);
    child.AddComponent<Recorder>(calls);
    child.SetActive(false);
    EXPECT_THAT(Take(), IsEmpty());  // no Awake on an inactive object

    // Activation passes down the tree but stops at a child whose own flag is off, so its first
    // Awake is still pending.
    parent.SetActive(true);
    EXPECT_THAT(Take(), IsEmpty());  // the child itself is still off
    child.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("c.Start", "c.Update"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherStartsNorUpdates) {
    GameObject& object = engine.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(calls);
    recorder.SetEnabled(false);
    // A component is enabled when it is added, so Awake and OnEnable have already run by the time
    // SetEnabled is called.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    engine.Step(0.1);
    EXPECT_THAT(Take(), IsEmpty());

    // Start was held back, not lost: it runs in the first frame in which the component is enabled.
    recorder.SetEnabled(true);
    engine.Step(0.1);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(LifecycleTest, DestroyingAParentDisablesThenDestroysTheWholeTree) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    GameObject& sleeping = engine.CreateObject("s", &parent);
    sleeping.SetActive(false);
    parent.AddComponent<Recorder>(calls);
    child.AddComponent<Recorder>(calls);
    sleeping.AddComponent<Recorder>(calls);  // never awoken: no callbacks at all
    Take();

    parent.Destroy();
    // A zero-length step is still a full frame, so the pending Start and Update calls come first.
    // The whole tree is then disabled before the first OnDestroy, which means a parent's OnDestroy
    // runs after its children's OnDisable.
    engine.Step(0);
    EXPECT_THAT(Take(), ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.OnDisable",
                                    "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

// Awake of a scene or template object sees every object of the same build.
class FindsSiblingOnAwake : public Component {
public:
    // Holds a reference to the test's pointer, so the result of Awake lands in the test's own
    // variable.
    explicit FindsSiblingOnAwake(GameObject*& found) : found(found) {}
    void Awake() override { found = engine::Find("later"); }

private:
    GameObject*& found;
};

TEST_F(LifecycleTest, TemplateAwakesAfterItsWholeTreeIsBuilt) {
    GameObject* found = nullptr;
    GameObject& parent = engine.CreateObject("parent");
    // The component is added before "later" exists. If Awake ran inside AddComponent, the search
    // would return null; Instantiate holds it back until the template has returned.
    GameObject& made = engine.Instantiate(
        [&]() -> GameObject& {
            GameObject& root = engine.CreateObject("root");
            root.AddComponent<FindsSiblingOnAwake>(found);
            engine.CreateObject("later", &root);
            return root;
        },
        &parent);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Parent(), &made);
}

class SwitchesOffInAwake : public Component {
public:
    void Awake() override { gameObject().SetActive(false); }
};

TEST_F(LifecycleTest, ObjectSwitchedOffInAwakeGetsNoEnable) {
    GameObject& object = engine.CreateObject("a");
    object.AddComponent<SwitchesOffInAwake>();
    // The object is already inactive here, so the recorder stays asleep until SetActive(true).
    // Awake is not repeated for the first component, so that activation is not undone.
    object.AddComponent<Recorder>(calls);
    EXPECT_THAT(Take(), IsEmpty());
    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
}

}  // namespace
}  // namespace engine::test
