/*
 * Rasterises a string into a texture, keeps it, and draws it as a tinted quad in the rectangle.
 * The texture is rebuilt when one of the inputs that shape it differs from the remembered copy.
 * Colour, opacity and scale are applied at drawing time, so fading or scaling a label costs no new
 * rasterising.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

Text::Text() {
    raycastTarget = false;
}

void Text::Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    // Whole units, so a width moving from 199.8 to 200.1 keeps the same picture.
    const int wrap = std::max(0, static_cast<int>(std::lround(frame.size.x)));
    if (text != pictureText || fontSize != pictureSize || wrap != pictureWrap ||
        alignment != pictureAlignment || ellipsis != pictureEllipsis) {
        // Fit has already cut the text to the width, so it is rendered with wrap 0.
        picture = ellipsis ? Font::Render(Font::Fit(text, fontSize, wrap), fontSize, 0, alignment)
                           : Font::Render(text, fontSize, wrap, alignment);
        pictureText = text;
        pictureSize = fontSize;
        pictureWrap = wrap;
        pictureAlignment = alignment;
        pictureEllipsis = ellipsis;
    }
    if (!picture) return;
    const Vec2 low = frame.Min();
    const Vec2 high = frame.Max();
    const float width = picture->Width() * frame.scale.x;
    const float height = picture->Height() * frame.scale.y;
    float left = low.x;
    // From 100 to 300 with a picture 80 wide, centred text starts at 160 and right-aligned text at
    // 220.
    if (alignment == TextAlignment::Center) left = (low.x + high.x - width) / 2;
    if (alignment == TextAlignment::Right) left = high.x - width;
    const float top = Renderer::LayoutHeight - (low.y + high.y + height) / 2;
    Color tint = color;
    tint.a *= groupAlpha;
    renderer.DrawQuad(left, top, width, height, tint, picture);
}

}  // namespace engine
