#pragma once
// Text rasterised with DejaVu Sans into pictures.

#include <memory>
#include <string_view>

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

class Font {
public:
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // White text of the given pixel size, lines wrapped at wrapWidth pixels (0: only at line
    // breaks) and aligned within the wrapped block. Null for empty text or when the font is
    // missing (logged once).
    static std::shared_ptr<Texture> Render(std::string_view text, int pixelSize, int wrapWidth,
                                           TextAlignment alignment);
};

}  // namespace engine
