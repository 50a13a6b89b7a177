/*
 * Places boxes in a world, moves them by hand and checks which objects hear an enter or an exit
 * when the engine steps. Positions changed between steps have no effect until the next Step, which
 * compares the overlaps then with those before and calls the handlers on both objects of a pair.
 * The recorders of a test share one log, so the order of the calls is checked too. Further tests
 * cover fast boxes swept along their path, parented, removed and disabled boxes, and the lifetime
 * of the world itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/TriggerWorld.h"

namespace {

using engine::BoxTrigger;
using engine::Engine;
using engine::GameObject;

// Writes "enter a<-b" / "exit a<-b" for every event its object hears.
class Recorder : public engine::Component {
public:
    // Keeps a reference, so the log has to outlive every call to the handlers.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(GameObject& other) override {
        log.push_back("enter " + gameObject().Name() + "<-" + other.Name());
    }
    void OnTriggerExit(GameObject& other) override {
        log.push_back("exit " + gameObject().Name() + "<-" + other.Name());
    }

private:
    std::vector<std::string>& log;
};

class TriggerWorldTest : public ::testing::Test {
protected:
    // A box is one unit wide at scale 1, centred on its object, so scale 4 along z spans -2 to 2.
    GameObject& Box(const std::string& name, engine::Vec3 position, engine::Vec3 scale = {1, 1, 1}) {
        GameObject& object = engine.CreateObject(name);
        object.transform().localPosition = position;
        object.transform().localScale = scale;
        object.AddComponent<BoxTrigger>();
        object.AddComponent<Recorder>(log);
        return object;
    }

    Engine engine;
    std::vector<std::string> log;
};

TEST_F(TriggerWorldTest, EnterAndExitReachBothObjectsAtTheTriggerStep) {
    Box("volume", {0, 0, 0}, {1, 1, 4});
    GameObject& note = Box("note", {0, 0, 10});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.empty());

    note.transform().localPosition.z = 2.4f;  // faces 1.9..2.9 against 2: inside
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"enter volume<-note", "enter note<-volume"}));

    log.clear();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.empty()) << "an overlap is reported once";

    // The note now spans -3 to -2 and the volume ends at -2.
    note.transform().localPosition.z = -2.5f;  // touching faces are not an overlap
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"exit volume<-note", "exit note<-volume"}));
}

// The volume spans -2 to 2 along x, so both boxes cross it side by side, 1.4 units apart and never
// touching each other. Only the continuous one is tested along the way from z 10 to -10.
TEST_F(TriggerWorldTest, AContinuousBoxThatPassesRightThroughEntersAndLeavesInOneStep) {
    Box("volume", {0, 0, 0}, {4, 1, 4});
    GameObject& fast = Box("fast", {-1.2f, 0, 10});
    GameObject& plain = Box("plain", {1.2f, 0, 10});
    fast.GetComponent<BoxTrigger>()->continuous = true;
    // Gives the sweep its starting point at z 10.
    engine.Step(1.0 / 60);

    fast.transform().localPosition.z = -10;  // over the volume and out the other side
    plain.transform().localPosition.z = -10;
    engine.Step(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter volume<-fast", "enter fast<-volume", "exit volume<-fast",
                                             "exit fast<-volume"}))
        << "a plain box is tested where it ends only";

    log.clear();
    fast.transform().localPosition.z = -20;  // moving on, away from the volume
    engine.Step(0.3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerWorldTest, AContinuousBoxPutBackWithoutTravellingSweepsNothing) {
    Box("volume", {0, 0, 0}, {4, 1, 4});
    GameObject& reused = Box("reused", {0, 0, -10});
    auto* box = reused.GetComponent<BoxTrigger>();
    box->continuous = true;
    engine.Step(1.0 / 60);

    reused.transform().localPosition.z = 10;  // parked far off, then taken up again here
    // Without this the next step would sweep from -10 to 10, straight through the volume. It is
    // called once the new position is set, so the next path starts from there.
    box->RestartSweep();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.empty()) << "the jump is not a path through the volume";

    reused.transform().localPosition.z = -10;  // travelling again: swept as before
    engine.Step(0.3);
    // Enter and exit, each heard by both objects.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerWorldTest, ChildrenUseWorldPlacement) {
    GameObject& lane = engine.CreateObject("lane");
    lane.transform().localPosition = {5, 0, 0};
    GameObject& volume = Box("volume", {0, 0, 0});
    // The local position is kept, so the volume moves with its parent to world x 5.
    volume.SetParent(&lane, false);
    Box("far", {0, 0, 0});   // at world x 0: outside the lane's volume at x 5
    Box("near", {5, 0, 0});  // inside
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"enter volume<-near", "enter near<-volume"}));
}

TEST_F(TriggerWorldTest, DestroyedOrDisabledVolumesLeaveWithoutExit) {
    Box("volume", {0, 0, 0}, {1, 1, 4});
    GameObject& gone = Box("gone", {0, 0, 0});
    GameObject& hidden = Box("hidden", {0, 0, 0.5f});
    engine.Step(1.0 / 60);
    // Drops the enters of the first step, where gone and hidden overlap each other as well as the
    // volume.
    log.clear();

    gone.Destroy();
    hidden.SetActive(false);
    engine.Step(1.0 / 60);
    // A second step, so that an exit sent one step late would show too.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine::TriggerWorld::Of(engine).OverlapCount(), 0u);

    hidden.SetActive(true);  // back in the world: a fresh enter
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"enter volume<-hidden", "enter hidden<-volume"}));
}

// A handler that moves its note away (as a judged note is parked) gets the exit one
// step later, like any other move.
TEST_F(TriggerWorldTest, MovesMadeByHandlersShowAtTheNextStep) {
    // Added after the recorder on the same object. It moves the note to z 40 in the middle of the
    // step, yet that step still reports just the two enters.
    class Parker : public engine::Component {
    public:
        void OnTriggerEnter(GameObject&) override { gameObject().transform().localPosition.z = 40; }
    };
    Box("volume", {0, 0, 0}, {1, 1, 4});
    GameObject& note = Box("note", {0, 0, 0});
    note.AddComponent<Parker>();
    engine.Step(1.0 / 60);
    ASSERT_EQ(log.size(), 2u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "exit volume<-note");
}

// The second engine may get the address the first one had. A world left over from round one would
// then be found again, and its volume count would not be zero.
TEST(TriggerWorldLifetime, AnEngineThatGoesTakesItsWorldAlong) {
    for (int round = 0; round < 2; ++round) {
        auto engine = std::make_unique<Engine>();
        EXPECT_EQ(engine::TriggerWorld::Of(*engine).VolumeCount(), 0u) << "round " << round;
        GameObject& a = engine->CreateObject("a");
        a.AddComponent<BoxTrigger>();
        GameObject& b = engine->CreateObject("b");
        b.AddComponent<BoxTrigger>();
        engine->Step(1.0 / 60);
        // Both boxes sit at the origin, and a pair counts as one overlap, not one for each side.
        EXPECT_EQ(engine::TriggerWorld::Of(*engine).OverlapCount(), 1u);
    }
}

}  // namespace
