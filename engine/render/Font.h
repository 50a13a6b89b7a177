#pragma once
// Text rasterised with DejaVu Sans into pictures; a character DejaVu lacks (Chinese,
// Japanese, Korean, emoji) is drawn from the first fallback face that has it.

#include <memory>
#include <string>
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
    // Pixel width of the text's widest line as Render draws it.
    static int Width(std::string_view text, int pixelSize);
    // The text as it is when it fits the width; else its longest start of whole characters
    // that fits with "\u2026" after it.
    static std::string Fit(std::string_view text, int pixelSize, int width);
};

}  // namespace engine
