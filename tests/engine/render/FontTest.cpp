// Text with characters the game's face lacks (Chinese, Japanese, Korean, emoji) drawn from
// the fallback faces, wrapped and cut to a width like any other text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int Size = 40;

// Where the picture has ink, as text: two pictures of the same box give the same text.
std::string Ink(const Texture& picture) {
    std::string ink;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) ink += picture.Pixel(x, y).a > 0.5f ? '#' : '.';
    return ink;
}

TEST(FontFallback, CharactersTheMainFaceLacksAreDrawnAsThemselvesNotAsBoxes) {
    struct Case {
        const char* what;
        const char* one;
        const char* other;
    };
    for (const Case& c : {Case{"Chinese", "\u65e5", "\u672c"}, Case{"Japanese kana", "\u3042", "\u30a2"},
                          Case{"Korean", "\ud55c", "\uad6d"}, Case{"emoji", "\U0001F3B5", "\U0001F3B8"}}) {
        const auto one = Font::Render(c.one, Size, 0, TextAlignment::Left);
        const auto other = Font::Render(c.other, Size, 0, TextAlignment::Left);
        ASSERT_TRUE(one && other) << c.what;
        EXPECT_NE(Ink(*one).find('#'), std::string::npos) << c.what;
        // A face without them draws both as the same empty box.
        EXPECT_NE(Ink(*one), Ink(*other)) << c.what;
    }
}

TEST(FontFallback, MixedTextWrapsAtTheWidthAndKeepsItsLineBreaks) {
    const auto one = Font::Render("Paper \u7d19\u306e\u51e7 Kites \U0001F3B5", Size, 0, TextAlignment::Left);
    const auto wrapped = Font::Render("Paper \u7d19\u306e\u51e7 Kites \U0001F3B5 and a long tail", Size, 260,
                                      TextAlignment::Center);
    const auto broken = Font::Render("\u7d19\n\u51e7", Size, 0, TextAlignment::Left);
    const auto unbroken = Font::Render("\u7d19\u51e7", Size, 0, TextAlignment::Left);
    ASSERT_TRUE(one && wrapped && broken && unbroken);
    EXPECT_GT(one->Width(), 260);
    EXPECT_LE(wrapped->Width(), 260);
    EXPECT_GE(wrapped->Height(), 3 * one->Height());
    EXPECT_GE(broken->Height(), 2 * unbroken->Height());
}

TEST(FontFit, TextTooWideEndsInAnEllipsisWithinTheWidth) {
    struct Case {
        const char* what;
        std::string text;
        int width;
    };
    for (const Case& c :
         {Case{"Latin", "The Paper Owls and Their Long Lost Friends", 300},
          Case{"mixed", "\u7d19\u306e\u51e7\u7d19\u306e\u51e7 Kites \U0001F3B5\U0001F3B5", 200},
          Case{"room for nothing but the ellipsis", "Owls", 45}}) {
        const std::string fitted = Font::Fit(c.text, Size, c.width);
        EXPECT_TRUE(fitted.ends_with("\u2026")) << c.what << ": " << fitted;
        EXPECT_LE(Font::Width(fitted, Size), c.width) << c.what;
        const std::string kept = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(c.text.substr(0, kept.size()), kept) << c.what << ": whole characters from the start";
    }
    EXPECT_EQ(Font::Fit("Owls", Size, 500), "Owls") << "text that fits stays as it is";
    EXPECT_EQ(Font::Fit("", Size, 500), "");
}

}  // namespace
}  // namespace engine
