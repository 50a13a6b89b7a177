/*
 * Sizes an Image from its picture and draws it as one tinted quad, narrowed from the right by
 * fillAmount.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) {
        LogWarning("SetNativeSize on \"" + gameObject().Name() + "\" without a picture");
        return;
    }
    RectTransform::Of(gameObject())
        .SetSize({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

void Image::Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const Vec2 low = frame.Min();
    const Vec2 high = frame.Max();
    const float width = (high.x - low.x) * fill;
    Color tint = color;
    tint.a *= groupAlpha;
    // The frame's y grows upwards while the quad is placed from the top, so its upper edge is
    // flipped: with a LayoutHeight of 1920, a high.y of 300 gives 1620.
    renderer.DrawQuad(low.x, Renderer::LayoutHeight - high.y, width, high.y - low.y, tint, sprite, fill, 1);
}

}  // namespace engine
