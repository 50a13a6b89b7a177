// A lifted subtree lies over the objects of its scene built after it, for the eye and for
// pointers, and under the persistent objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// The sheets all fill the screen and so cover each other completely. Which one takes a pointer
// then depends on the order alone, and Drawn and Hit can be checked against each other.
class DrawOrderTest : public ::testing::Test {
protected:
    // A full-screen picture.
    GameObject& Sheet(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent);
        object.AddComponent<Image>();
        RectTransform& rect = RectTransform::Of(object);
        // Anchors from corner to corner with no extra size give the sheet exactly its parent's
        // area.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return object;
    }
    // Visit goes from back to front, so the last name lies on top.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        UiTree::Visit(engine, [&names](Graphic& graphic, const UiFrame&, float, const UiTree::Clip&) {
            names.push_back(graphic.gameObject().Name());
        });
        return names;
    }
    // The point lies inside each sheet. A miss gives "", which fails a comparison with a name
    // instead of reading through a null pointer.
    std::string Hit() {
        const GameObject* hit = UiTree::Raycast(engine, {300, 300});
        return hit ? hit->Name() : "";
    }

    Engine engine;
};

TEST_F(DrawOrderTest, LiftedSubtreesDrawAndTakePointersOverLaterRootsByOrder) {
    struct Case {
        const char* name;
        int pauseOrder;  // -1: no component
        bool enabled;
        std::vector<std::string> drawn;
    };
    // "dialog" is lifted with order 2 in each case, but as the last object of the tree it moves
    // only in relation to "pause". With order 1 the pause subtree goes behind "canvas" and before
    // "dialog"; with 3 it passes "dialog" as well. "pause_row" has no component of its own and
    // moves along with its parent.
    const std::vector<Case> cases{
        {"in tree order without it", -1, true, {"hud", "pause", "pause_row", "keys", "canvas", "dialog"}},
        {"order 0 is tree order", 0, true, {"hud", "pause", "pause_row", "keys", "canvas", "dialog"}},
        {"disabled is tree order", 1, false, {"hud", "pause", "pause_row", "keys", "canvas", "dialog"}},
        {"lifted over later roots", 1, true, {"hud", "keys", "canvas", "pause", "pause_row", "dialog"}},
        {"a higher order lies higher", 3, true, {"hud", "keys", "canvas", "dialog", "pause", "pause_row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene takes the case's name, so each case registers its own. The builder holds c by
        // reference, which works because cases outlives the loop and the scene is loaded in the
        // same round.
        engine.RegisterScene(c.name, [this, &c] {
            GameObject& hud = Sheet("hud");
            GameObject& pause = Sheet("pause", &hud);
            Sheet("pause_row", &pause);
            if (c.pauseOrder >= 0) {
                auto& lift = pause.AddComponent<DrawOrder>();
                lift.order = c.pauseOrder;
                lift.SetEnabled(c.enabled);
            }
            Sheet("keys");
            GameObject& canvas = Sheet("canvas");
            Sheet("dialog", &canvas).AddComponent<DrawOrder>().order = 2;
        });
        engine.LoadScene(c.name);
        engine.Step(0.01);
        EXPECT_EQ(Drawn(), c.drawn);
        EXPECT_EQ(Hit(), c.drawn.back()) << "a pointer hits what is drawn on top";
    }
}

TEST_F(DrawOrderTest, PersistentObjectsStayOverTheScenesLiftedOnes) {
    engine.RegisterScene("play", [this] {
        GameObject& hud = Sheet("hud");
        Sheet("pause", &hud).AddComponent<DrawOrder>().order = 5;
        Sheet("keys");
    });
    engine.LoadScene("play");
    engine.Step(0.01);
    GameObject& toast = Sheet("toast");
    // "toast" has no DrawOrder and still ends up over "pause" with order 5: being persistent
    // counts before any order within the scene.
    engine.DontDestroyOnLoad(toast);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"hud", "keys", "pause", "toast"}));
    EXPECT_EQ(Hit(), "toast");
    // An inactive lifted subtree is neither drawn nor hit.
    engine.Find("hud/pause")->SetActive(false);
    // "hud", the parent, is still drawn; only the subtree that was switched off is gone.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"hud", "keys", "toast"}));
}

}  // namespace
}  // namespace engine
