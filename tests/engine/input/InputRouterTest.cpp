/*
 * Drives an InputRouter directly, with no window or event queue, and checks the exact events that
 * reach the objects under test. The fixture lays out two keys whose recorders all append to one
 * shared log, so the order of events across objects is checked along with their kinds. Tests send
 * pointer positions or key names to the router and then match the whole log, clearing it between
 * stages. Where the text of the log is not enough, they read positions and deltas from the events
 * the recorder kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Recorder = test::PointerRecorder;

// Two 200 x 200 keys side by side: "a" centred at (300, 500), "b" at (700, 500).
class InputRouterTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the keys can be created in engine and their
    // recorders can take a reference to log.
    InputRouterTest() {
        a = &Key("a", 300);
        b = &Key("b", 700);
    }

    // With both anchors at (0, 0) the anchored position is measured from the canvas corner, so it
    // can be compared directly with pointer positions. A key at x 300 covers 200 to 400 across and
    // 400 to 600 up.
    GameObject& Key(const char* name, float x) {
        GameObject& key = engine.CreateObject(name);
        key.AddComponent<Image>();
        RectTransform& rect = RectTransform::Of(key);
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {200, 200};
        rect.SetAnchoredPosition({x, 500});
        key.AddComponent<Recorder>(log);
        return key;
    }

    // The router takes the engine by reference, so the engine is declared first and destroyed
    // after it.
    Engine engine;
    InputRouter router{engine};
    std::vector<std::string> log;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// The release lies 5 and 3 units off the press, about 5.8 in all, which is under the drag
// threshold, so it still counts as a click.
TEST_F(InputRouterTest, TapClicksTheKeyPressed) {
    router.PointerDown(0, {300, 500});
    router.PointerUp(0, {305, 503});
    EXPECT_THAT(log, ElementsAre("Down a #0", "Up a #0", "Click a #0", "Exit a #0"));
}

TEST_F(InputRouterTest, DragStartsPastTheThresholdAndStaysWithThePressedKey) {
    router.PointerDown(-1, {300, 500});
    router.PointerMove(-1, {300, 509});  // under the 10-unit threshold
    EXPECT_THAT(log, ElementsAre("Down a #-1"));
    router.PointerMove(-1, {300, 520});
    router.PointerMove(-1, {700, 520});  // onto b: a is left, the drag stays with a
    router.PointerUp(-1, {700, 520});    // released over b: up still goes to a, no click
    EXPECT_THAT(log, ElementsAre("Down a #-1", "BeginDrag a #-1", "Drag a #-1", "Exit a #-1", "Drag a #-1",
                                 "Up a #-1", "EndDrag a #-1"));
    // The indices follow the log above: 0 Down, 1 BeginDrag, 2 Drag, 3 Exit, 4 Drag.
    const auto& events = a->GetComponent<Recorder>()->events;
    // BeginDrag carries the position that crossed the threshold, 20 units up, and keeps the
    // original press apart in pressPosition.
    EXPECT_EQ(events[1].position, (Vec2{300, 520}));
    EXPECT_EQ(events[1].pressPosition, (Vec2{300, 500}));
    // The delta runs from the previous move, (300, 520) to (700, 520), not from the press.
    EXPECT_EQ(events[4].delta, (Vec2{400, 0}));
    // The mouse stays over b after the release, so moving off b exits it.
    log.clear();
    router.PointerMove(-1, {1000, 1500});
    EXPECT_THAT(log, ElementsAre("Exit b #-1"));
}

// Press and drag state belong to the pointer id: lifting finger 0 neither ends nor disturbs the
// drag of finger 1. Finger 1 is released at y 540, still inside b, yet gets no click because it
// had dragged.
TEST_F(InputRouterTest, TwoFingersAtOnceEachKeepTheirKey) {
    router.PointerDown(0, {300, 500});
    router.PointerDown(1, {700, 500});
    router.PointerMove(1, {700, 530});
    router.PointerUp(0, {300, 500});
    router.PointerMove(1, {700, 540});
    router.PointerUp(1, {700, 540});
    EXPECT_THAT(log,
                ElementsAre("Down a #0", "Down b #1", "BeginDrag b #1", "Drag b #1", "Up a #0", "Click a #0",
                            "Exit a #0", "Drag b #1", "Up b #1", "EndDrag b #1", "Exit b #1"));
}

TEST_F(InputRouterTest, TopmostTargetWinsAndHiddenOrFadedOnesAreSkipped) {
    // Created after the keys and stretched over the whole parent, so it lies on top of both of
    // them.
    GameObject& cover = engine.CreateObject("cover");
    RectTransform::Of(cover).StretchToParent();
    auto& group = cover.AddComponent<CanvasGroup>();
    cover.AddComponent<Image>();
    cover.AddComponent<Recorder>(log);

    router.PointerDown(0, {300, 500});
    router.PointerUp(0, {300, 500});
    EXPECT_THAT(log, ElementsAre("Down cover #0", "Up cover #0", "Click cover #0", "Exit cover #0"));

    log.clear();
    group.alpha = 0;  // a faded-out overlay lets taps through
    router.PointerDown(0, {300, 500});
    router.PointerUp(0, {300, 500});
    EXPECT_THAT(log, ElementsAre("Down a #0", "Up a #0", "Click a #0", "Exit a #0"));

    log.clear();
    // The cover is still faded and b starts at x 600, so with a inactive nothing is left under the
    // point.
    a->SetActive(false);
    router.PointerDown(0, {300, 500});
    router.PointerUp(0, {300, 500});
    EXPECT_THAT(log, IsEmpty());
}

// A bound key acts as a pointer whose id is the number given to BindKey, so D and K can be held
// together like two fingers. Hold ends in a click, while Flick becomes a drag and so ends without
// one.
TEST_F(InputRouterTest, KeysPressHoldAndFlickTheObjectsTheyAreBoundTo) {
    router.BindKey("D", *a, InputRouter::KeyMotion::Hold, 101);
    router.BindKey("E", *a, InputRouter::KeyMotion::Flick, 201);
    router.BindKey("K", *b, InputRouter::KeyMotion::Hold, 104);
    router.KeyDown("D");
    router.KeyDown("K");
    router.KeyUp("D");
    EXPECT_THAT(log, ElementsAre("Down a #101", "Down b #104", "Up a #101", "Click a #101", "Exit a #101"));

    log.clear();
    router.KeyDown("E");
    const auto& events = a->GetComponent<Recorder>()->events;
    // The key down alone gives Down, BeginDrag and two Drags, so these are the first and the
    // second Drag. Both are references into the recorder's vector, and must be read before KeyUp
    // appends to it and may move its elements.
    const PointerEvent& begin = events[events.size() - 2];
    const PointerEvent& drag = events.back();
    // The lane measures a flick from where the drag began: more than 20 units.
    EXPECT_GT((drag.position - begin.position).Length(), 20);
    EXPECT_EQ(begin.pressPosition, (Vec2{300, 500}));
    router.KeyUp("E");
    EXPECT_THAT(log, ElementsAre("Down a #201", "BeginDrag a #201", "Drag a #201", "Drag a #201", "Up a #201",
                                 "EndDrag a #201", "Exit a #201"));
}

// Three ways to get nothing: a key with no binding, a binding refused for its pointer id, and a
// good binding whose object is inactive.
TEST_F(InputRouterTest, UnboundOrHiddenKeysDoNothing) {
    router.KeyDown("F");
    router.BindKey("F", *a, InputRouter::KeyMotion::Hold, 7);  // below the key pointers: logged, ignored
    router.KeyDown("F");
    router.BindKey("E", *a, InputRouter::KeyMotion::Flick, 201);
    a->SetActive(false);
    router.KeyDown("E");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(InputRouterTest, BackKeyAndApplicationPauseReachSubscribers) {
    int backs = 0;
    std::vector<bool> pauses;
    router.backKey.AddListener([&] { ++backs; });
    router.applicationPause.AddListener([&](bool paused) { pauses.push_back(paused); });
    router.SendBackKey();
    router.SendApplicationPause(true);
    router.SendApplicationPause(false);
    EXPECT_EQ(backs, 1);
    EXPECT_THAT(pauses, ElementsAre(true, false));
}

TEST_F(InputRouterTest, AKeyBeingChosenGoesToTheChooserAndTheBackKeyCancelsTheChoice) {
    router.BindKey("D", *a, InputRouter::KeyMotion::Hold, 101);
    int backs = 0;
    router.backKey.AddListener([&] { ++backs; });
    std::vector<std::optional<std::string>> chosen;
    router.TakeNextKey([&](std::optional<std::string> key) { chosen.push_back(std::move(key)); });
    EXPECT_TRUE(router.TakingKey());
    router.KeyDown("D");  // chosen, not played
    router.KeyUp("D");
    // A chooser is called once, so a second choice has to be asked for again.
    router.TakeNextKey([&](std::optional<std::string> key) { chosen.push_back(std::move(key)); });
    router.SendBackKey();  // cancels, and goes no further
    EXPECT_FALSE(router.TakingKey());
    // With the choice cancelled the key plays again. This is the only Down in the log, which shows
    // that the D pressed earlier never reached a.
    router.KeyDown("D");
    EXPECT_THAT(chosen, ElementsAre(std::optional<std::string>("D"), std::nullopt));
    EXPECT_EQ(backs, 0);
    EXPECT_THAT(log, ElementsAre("Down a #101"));
    router.SendBackKey();
    EXPECT_EQ(backs, 1);
}

TEST_F(InputRouterTest, RenamedKeysTakeTheirBindingsAllAtOnce) {
    router.BindKey("D", *a, InputRouter::KeyMotion::Hold, 101);
    router.BindKey("F", *b, InputRouter::KeyMotion::Hold, 102);
    // Applied one after the other, D to F and then F to D would put both bindings under one name.
    // Taken at once they swap, and each keeps its object and pointer id: F now plays a as #101.
    router.RenameKeys({{"D", "F"}, {"F", "D"}, {"X", "Y"}});  // a swap, and a key bound to nothing
    router.KeyDown("F");
    router.KeyDown("D");
    router.KeyDown("Y");
    EXPECT_THAT(log, ElementsAre("Down a #101", "Down b #102"));
    // Renaming a key that has no binding must not create one under either name.
    EXPECT_FALSE(router.HasKey("X"));
    EXPECT_FALSE(router.HasKey("Y"));
}

}  // namespace
}  // namespace engine
