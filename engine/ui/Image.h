#pragma once
// A picture (or a plain colour without one) filling its rectangle, optionally filled only
// part of the way from the left, as progress bars are.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;  // null: a plain rectangle of `color`
    float fillAmount = 1;             // drawn part of the width from the left, 0 to 1

    void SetSprite(std::shared_ptr<Texture> picture) { sprite = std::move(picture); }
    // Sizes the rectangle to the picture's pixel size.
    void SetNativeSize();

    void Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;
};

}  // namespace engine
