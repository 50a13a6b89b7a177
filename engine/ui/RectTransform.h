#pragma once
// A rectangle of the 1080 x 1920 layout: anchors in the parent rectangle, a pivot and a
// size. The object's local position (x, y) is the pivot's offset from the anchor point and
// its local scale (x, y) scales the rectangle and its children about the pivot. The parent
// rectangle is the nearest ancestor's RectTransform, or the whole screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class GameObject;

class RectTransform : public Component, public PointerHandler {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // lower-left anchor, as a fraction of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};  // upper-right anchor
    Vec2 pivot{0.5f, 0.5f};      // fraction of the own rectangle that local position places
    Vec2 sizeDelta{100, 100};    // size beyond the anchors' span, in layout units

    // The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

    // Width and height of the rectangle for the given parent frame.
    Vec2 SizeIn(const UiFrame& parent) const;
    // Current size: needs the parent chain; prefer the frames handed to graphics.
    Vec2 Size() const;
    // Sets the size (with the current anchors).
    void SetSize(Vec2 size);
    // Anchors at the parent's corners, no size beyond them: fills the parent.
    void StretchToParent();
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // This rectangle's frame inside the parent's frame.
    UiFrame Resolve(const UiFrame& parent) const;
    // This rectangle's frame on the screen, walking up the parent chain.
    UiFrame ScreenFrame() const;

    bool TakesPointer(PointerKind) const override { return false; }

private:
    UiFrame ParentFrame() const;
};

}  // namespace engine
