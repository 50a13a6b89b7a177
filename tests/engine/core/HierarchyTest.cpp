// Finding objects, placement through the hierarchy, re-parenting and templates.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Engine.h"

namespace engine::test {
namespace {

// Builds small object trees and checks what lookups, transforms, sibling order and re-parenting
// make of them. Each fixture case has its own empty engine, and the free engine::Find functions
// are expected to search that engine without being handed it. World placement is composed from the
// local position, rotation and scale of an object and its parents, so the expected values can be
// worked out by hand. Vectors are compared per axis within 1e-4, because composed rotations are
// not exact in floating point.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class HierarchyTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(HierarchyTest, FindsByNameAndPath) {
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& panel = engine.CreateObject("panel", &canvas);
    GameObject& close = engine.CreateObject("btn_close", &panel);
    GameObject& persistent = engine.CreateObject("ServerMgr");
    engine.DontDestroyOnLoad(persistent);

    // A bare name matches at any depth, and a path without a leading slash may also begin below
    // the top level, as panel does here. Persistent objects are searched too.
    EXPECT_EQ(engine::Find("btn_close"), &close);
    EXPECT_EQ(engine::Find("panel/btn_close"), &close);
    EXPECT_EQ(engine::Find("/Canvas/panel"), &panel);
    EXPECT_EQ(engine::Find("/panel"), nullptr);  // anchored at the top level
    EXPECT_EQ(engine::Find("ServerMgr"), &persistent);
    EXPECT_EQ(engine::Find("missing"), nullptr);

    EXPECT_EQ(canvas.Find("panel/btn_close"), &close);
    EXPECT_EQ(canvas.Find("btn_close"), nullptr);  // relative: direct children first
    EXPECT_EQ(canvas.Find("panel/missing"), nullptr);
}

TEST_F(HierarchyTest, SceneFindSkipsInactiveRelativeFindDoesNot) {
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& hidden = engine.CreateObject("SettingMask", &canvas);
    hidden.SetActive(false);
    // The same hidden object is missed by the scene search but returned by the search from its
    // parent, so code that holds the parent can still reach it to switch it on.
    EXPECT_EQ(engine::Find("SettingMask"), nullptr);
    EXPECT_EQ(canvas.Find("SettingMask"), &hidden);
}

TEST_F(HierarchyTest, RelativePathTriesEveryChildOfTheSameName) {
    GameObject& root = engine.CreateObject("root");
    // This first item has no label. The lookup must go on to the next item instead of giving up at
    // the first match of the name.
    engine.CreateObject("item", &root);
    GameObject& second = engine.CreateObject("item", &root);
    GameObject& label = engine.CreateObject("label", &second);
    EXPECT_EQ(root.Find("item/label"), &label);
}

TEST_F(HierarchyTest, WorldPlacementComposesParentAndChild) {
    GameObject& parent = engine.CreateObject("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localEulerAngles = {0, 0, 90};
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = engine.CreateObject("c", &parent);
    child.transform().localPosition = {1, 0, 0};

    // The local {1, 0, 0} is scaled by 2 to {2, 0, 0}, turned 90 degrees about Z to {0, 2, 0},
    // then moved by the parent's {10, 0, 0} to {10, 2, 0}.
    ExpectNear(child.transform().Position(), {10, 2, 0});
    ExpectNear(child.transform().EulerAngles(), {0, 0, 90});
    ExpectNear(child.transform().LossyScale(), {2, 2, 2});

    // SetPosition takes a world position and solves for the local one; the parent's own position
    // therefore gives zero.
    child.transform().SetPosition({10, 0, 0});
    ExpectNear(child.transform().localPosition, {0, 0, 0});
}

TEST_F(HierarchyTest, EulerAnglesRoundTrip) {
    // Straight up or down (x 90 or 270) folds the Z turn into Y; these cases have none.
    const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0},  {0, 0, 270},
                          {10, 20, 30}, {350, 100, 5}, {90, 30, 0}, {270, 45, 0}};
    for (Vec3 angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        // Angles must come back as they were written, in the range from 0 up to 360: 350 may not
        // return as -10, nor 270 as -90.
        ExpectNear(Quaternion::FromEuler(angles).ToEuler(), angles);
    }
}

TEST_F(HierarchyTest, ReparentKeepsWorldPlacementOrLocalValues) {
    GameObject& from = engine.CreateObject("from");
    from.transform().localPosition = {5, 0, 0};
    GameObject& to = engine.CreateObject("to");
    to.transform().localPosition = {0, 3, 0};
    to.transform().localEulerAngles = {0, 0, 90};
    to.transform().localScale = {2, 2, 2};

    GameObject& kept = engine.CreateObject("kept", &from);
    kept.transform().localPosition = {1, 0, 0};
    // With true the world placement stays at 5 + 1 = 6 on X. The new parent is turned by 90
    // degrees and scaled by 2, so the local rotation and scale have to change to cancel that out.
    kept.SetParent(&to, true);
    EXPECT_EQ(kept.Parent(), &to);
    EXPECT_EQ(from.ChildCount(), 0u);
    ExpectNear(kept.transform().Position(), {6, 0, 0});
    ExpectNear(kept.transform().LossyScale(), {1, 1, 1});
    ExpectNear(kept.transform().EulerAngles(), {0, 0, 0});

    GameObject& local = engine.CreateObject("local", &from);
    local.transform().localPosition = {1, 0, 0};
    // With false the local values stay and the world placement moves: {1, 0, 0} doubles, turns to
    // {0, 2, 0} and is added to {0, 3, 0}, which gives {0, 5, 0}.
    local.SetParent(&to, false);
    ExpectNear(local.transform().localPosition, {1, 0, 0});
    ExpectNear(local.transform().Position(), {0, 5, 0});

    // Without a parent, local and world placement are the same, so the kept world position shows
    // up as the local one.
    kept.SetParent(nullptr, true);
    EXPECT_EQ(kept.Parent(), nullptr);
    ExpectNear(kept.transform().localPosition, {6, 0, 0});
}

TEST_F(HierarchyTest, ReparentUnderOwnChildIsRefused) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    LogCapture log;
    // Accepting this would make a cycle in the tree. The call logs one error and leaves both
    // parent links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(HierarchyTest, ReparentUnderInactiveParentDisables) {
    GameObject& off = engine.CreateObject("off");
    off.SetActive(false);
    GameObject& object = engine.CreateObject("o");
    // The object's own active flag is not touched by the move. Only the combined state follows the
    // parent, so leaving the inactive parent brings it back without a SetActive call.
    object.SetParent(&off);
    EXPECT_FALSE(object.ActiveInHierarchy());
    object.SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
}

TEST_F(HierarchyTest, InstantiateKeepsLocalOrWorldPlacement) {
    GameObject& parent = engine.CreateObject("Canvas");
    parent.transform().localPosition = {100, 50, 0};
    // A template is a callable that builds a tree and returns its root. It creates the root at the
    // top level; Instantiate places it under the parent afterwards.
    const Template dialog = [this]() -> GameObject& {
        GameObject& root = engine.CreateObject("rateLayer");
        root.transform().localPosition = {1, 2, 0};
        engine.CreateObject("btn_close", &root);
        return root;
    };

    // Keeping local values puts the root at {100 + 1, 50 + 2, 0} in the world.
    GameObject& local = engine.Instantiate(dialog, &parent, false);
    EXPECT_EQ(local.Parent(), &parent);
    ExpectNear(local.transform().localPosition, {1, 2, 0});
    ExpectNear(local.transform().Position(), {101, 52, 0});
    EXPECT_NE(local.Find("btn_close"), nullptr);

    // Keeping the world placement makes the local position {1 - 100, 2 - 50, 0}.
    GameObject& world = engine.Instantiate(dialog, &parent, true);
    ExpectNear(world.transform().Position(), {1, 2, 0});
    ExpectNear(world.transform().localPosition, {-99, -48, 0});
    EXPECT_NE(&world, &local);
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    GameObject& b = engine.CreateObject("b", &root);
    GameObject& c = engine.CreateObject("c", &root);
    // The order goes from a, b, c to b, c, a, and moving c to the front then gives c, b, a. An
    // index past the last child returns null.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(root.Child(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(c.SiblingIndex(), 0u);
    EXPECT_EQ(root.Child(3), nullptr);
}

class Marker : public Component {};

TEST_F(HierarchyTest, ComponentsInChildrenHonourTheInactiveFlag) {
    GameObject& root = engine.CreateObject("root");
    GameObject& hidden = engine.CreateObject("hidden", &root);
    hidden.SetActive(false);
    Marker& marker = hidden.AddComponent<Marker>();

    // GetComponent looks at root alone. The search through children skips inactive objects unless
    // it is passed true, and the engine-wide search finds the marker only once its object is
    // active.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), &marker);
}

}  // namespace
}  // namespace engine::test
