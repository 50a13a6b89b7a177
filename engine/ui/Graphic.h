#pragma once
// Something drawn in the UI pass: a colour, an opacity and whether it catches pointers.
// Adding one gives the object a RectTransform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Renderer;

class Graphic : public Component, public PointerHandler {
public:
    Color color;                // tint; its alpha is the graphic's own opacity
    bool raycastTarget = true;  // catches pointers over its rectangle

    void Awake() override;
    // Draws into the frame with the opacity of the groups above it.
    virtual void Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) = 0;

    bool TakesPointer(PointerKind) const override { return false; }
};

}  // namespace engine
