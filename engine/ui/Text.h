#pragma once
// A text label drawn with DejaVu Sans (and the fallback faces), wrapped at its rectangle's
// width, or kept to one line ending in an ellipsis, and centred vertically. Text does not
// catch pointers unless asked to.

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class Text : public Graphic {
public:
    Text();

    std::string text;                               // UTF-8
    int fontSize = 40;                              // layout units
    TextAlignment alignment = TextAlignment::Left;  // within the rectangle
    bool ellipsis = false;                          // one line, cut with an ellipsis to the width

    void Draw(Renderer& renderer, const UiFrame& frame, float groupAlpha) override;

private:
    // The rasterised text and what it was made from.
    std::shared_ptr<Texture> picture;
    std::string pictureText;
    int pictureSize = 0;
    int pictureWrap = 0;
    TextAlignment pictureAlignment = TextAlignment::Left;
    bool pictureEllipsis = false;
};

}  // namespace engine
