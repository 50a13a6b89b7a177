/*
 * Works out rectangles from anchors, pivot, size and the object's local position and scale.
 * Resolve turns a parent's frame into this one's; ScreenFrame and ParentFrame call each other up
 * the ancestors until the screen's frame is reached. Nothing is cached, so each call walks the
 * chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vec2 Blend(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* found = object.GetComponent<RectTransform>()) return *found;
    return object.AddComponent<RectTransform>();
}

Vec2 RectTransform::SizeIn(const UiFrame& parent) const {
    // Anchors from 0 to 1 in a parent 400 wide, with a sizeDelta of -20, give a width of 380.
    return sizeDelta + Scale(anchorMax - anchorMin, parent.size);
}

Vec2 RectTransform::Size() const {
    return SizeIn(ParentFrame());
}

void RectTransform::SetSize(Vec2 size) {
    const UiFrame parent = ParentFrame();
    // The inverse of SizeIn, so the result holds for the parent's present size; with spread
    // anchors the rectangle still follows later parent changes.
    sizeDelta = size - Scale(anchorMax - anchorMin, parent.size);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3& position = gameObject().transform().localPosition;
    return {position.x, position.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3& local = gameObject().transform().localPosition;
    local.x = position.x;
    local.y = position.y;
}

UiFrame RectTransform::Resolve(const UiFrame& parent) const {
    // Positions here are relative to the parent's pivot. A 400 x 200 parent with a centred pivot
    // has its low corner at (-200, -100); anchors at (1, 1) give (200, 100), and a position of
    // (-10, -10) gives (190, 90).
    const Vec2 parentLow = Scale(parent.pivot, parent.size) * -1;
    const Vec2 anchorPoint = parentLow + Scale(Blend(anchorMin, anchorMax, pivot), parent.size);
    const Vec2 pivotLocal = anchorPoint + AnchoredPosition();
    const Vec3& localScale = gameObject().transform().localScale;
    UiFrame frame;
    frame.origin = parent.origin + Scale(parent.scale, pivotLocal);
    frame.scale = Scale(parent.scale, {localScale.x, localScale.y});
    frame.size = SizeIn(parent);
    frame.pivot = pivot;
    return frame;
}

UiFrame RectTransform::ScreenFrame() const {
    return Resolve(ParentFrame());
}

UiFrame RectTransform::ParentFrame() const {
    // Ancestors without a RectTransform are skipped, so their own position and scale have no
    // effect on the frame.
    for (GameObject* up = gameObject().Parent(); up; up = up->Parent())
        if (auto* rect = up->GetComponent<RectTransform>()) return rect->ScreenFrame();
    return UiFrame::Screen();
}

}  // namespace engine
