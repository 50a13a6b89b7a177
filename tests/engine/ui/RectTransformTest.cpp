#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(RectTransform, AnchorsPivotAndScaleNestInsideTheScreen) {
    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    RectTransform::Of(canvas).StretchToParent();
    ExpectNear(RectTransform::Of(canvas).ScreenFrame().Min(), {0, 0});
    ExpectNear(RectTransform::Of(canvas).ScreenFrame().Max(), {1080, 1920});

    // A bar along the top: stretched across, 200 high, pivot at its top edge.
    GameObject& bar = engine.CreateObject("bar", &canvas);
    RectTransform& barRect = RectTransform::Of(bar);
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.sizeDelta = {-40, 200};  // 20 in from each side
    ExpectNear(barRect.ScreenFrame().Min(), {20, 1720});
    ExpectNear(barRect.ScreenFrame().Max(), {1060, 1920});
    ExpectNear(barRect.Size(), {1040, 200});

    // A centred 100 x 100 button in the bar, moved right by 50, then the bar scaled by 2
    // about its pivot: the button doubles and moves with it.
    GameObject& button = engine.CreateObject("button", &bar);
    RectTransform& buttonRect = RectTransform::Of(button);
    buttonRect.SetAnchoredPosition({50, 0});
    ExpectNear(buttonRect.ScreenFrame().Center(), {590, 1820});
    bar.transform().localScale = {2, 2, 1};
    ExpectNear(buttonRect.ScreenFrame().Center(), {640, 1720});
    ExpectNear(buttonRect.ScreenFrame().Max() - buttonRect.ScreenFrame().Min(), {200, 200});

    // SetSize keeps the anchors and finds the size beyond them.
    barRect.SetSize({500, 100});
    ExpectNear(barRect.sizeDelta, {-580, 100});
}

TEST(RectTransform, ObjectsWithoutARectangleInBetweenPassTheParentThrough) {
    Engine engine;
    GameObject& panel = engine.CreateObject("panel");
    RectTransform& panelRect = RectTransform::Of(panel);
    panelRect.anchorMin = panelRect.anchorMax = panelRect.pivot = {0, 0};
    panelRect.sizeDelta = {400, 400};
    GameObject& group = engine.CreateObject("group", &panel);
    GameObject& inner = engine.CreateObject("inner", &group);
    RectTransform::Of(inner).StretchToParent();
    ExpectNear(RectTransform::Of(inner).ScreenFrame().Max(), {400, 400});
}

}  // namespace
}  // namespace engine
