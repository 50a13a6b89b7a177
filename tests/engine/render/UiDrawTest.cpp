// The UI pass on the headless renderer, read back pixel by pixel: colour with alpha,
// opacity groups over a subtree, fill amount, native size, text alignment and colour.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/ReadBack.h"

namespace engine {
namespace {

using test::Near;

// No camera: the screen is cleared black and only the UI is drawn.
class UiDrawTest : public ::testing::Test {
protected:
    // A rectangle with its bottom left at `at`, in layout units.
    template <class T>
    T& Widget(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent);
        T& graphic = object.AddComponent<T>();
        RectTransform& rect = RectTransform::Of(object);
        // With both anchors and the pivot in the bottom left corner, sizeDelta is the full size
        // and the anchored position is the rectangle's own bottom left corner.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(at);
        return graphic;
    }
    // Draws a frame; At reads it back in layout units (origin bottom left).
    void Draw() {
        SceneRenderer::Draw(engine, *renderer);
        shot = test::ReadBack(*renderer);
        ASSERT_TRUE(shot);
    }
    // The screenshot counts rows from the top, so y is flipped: layout y 0 is row 1919 and y 1919
    // is row 0.
    Color At(int x, int y) const { return shot->Pixel(x, 1919 - y); }
    // Counts the pixels with red above one half in a box whose right and top edges are excluded.
    // Red is high in white as well as in red, so text is found whichever of the two it is drawn
    // in.
    int Lit(int left, int right, int bottom, int top) const {
        int count = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) count += At(x, y).r > 0.5f;
        return count;
    }

    Engine engine;
    // The output has the size of the layout, so one layout unit is one pixel and At needs no
    // scaling.
    std::unique_ptr<Renderer> renderer = Renderer::Create({.headless = true, .width = 1080, .height = 1920});
    std::shared_ptr<Texture> shot;
};

TEST_F(UiDrawTest, AlphaAndOpacityGroupsMultiplyDownTheSubtree) {
    // Over the black background opacity shows directly as brightness: white at 0.5 reads 0.5, and
    // red inside two groups of 0.5 reads 1 x 0.5 x 0.5 = 0.25. The squares stand 200 apart and are
    // probed at their centres.
    Widget<Image>("own alpha", {0, 0}, {100, 100}).color = {1, 1, 1, 0.5f};
    GameObject& outer = engine.CreateObject("outer");
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Widget<Image>("in one group", {200, 0}, {100, 100}, &outer);
    GameObject& inner = engine.CreateObject("inner", &outer);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Widget<Image>("in two groups", {400, 0}, {100, 100}, &inner).color = {1, 0, 0, 1};
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    Widget<Image>("in a hidden group", {600, 0}, {100, 100}, &hidden);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {0.5f, 0.5f, 0.5f, 1})) << At(50, 50).r;
    EXPECT_TRUE(Near(At(250, 50), {0.5f, 0.5f, 0.5f, 1})) << At(250, 50).r;
    EXPECT_TRUE(Near(At(450, 50), {0.25f, 0, 0, 1})) << At(450, 50).r;
    EXPECT_TRUE(Near(At(650, 50), {0, 0, 0, 1}));
}

TEST_F(UiDrawTest, FillAmountDrawsPartOfTheWidthFromTheLeft) {
    Image& bar = Widget<Image>("progress", {100, 500}, {400, 50});
    bar.color = {1, 0, 0, 1};
    // A quarter of 400 is 100, so the bar covers x from 100 to 200: the probe at 150 is inside it
    // and the one at 250 is not.
    bar.fillAmount = 0.25f;
    Draw();
    EXPECT_TRUE(Near(At(150, 525), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(250, 525), {0, 0, 0, 1}));
    bar.fillAmount = 0;
    Draw();
    EXPECT_TRUE(Near(At(150, 525), {0, 0, 0, 1}));
}

TEST_F(UiDrawTest, NativeSizeIsThePicturesPixelSize) {
    // The starting size of 10 x 10 differs from the picture's, so the probes pass only if
    // SetNativeSize changes it.
    Image& picture = Widget<Image>("cover", {100, 1000}, {10, 10});
    picture.SetSprite(Texture::CreateSolid(64, 32, 0xff0000ff));
    picture.SetNativeSize();
    Draw();
    // The rectangle now spans x 100 to 164 and y 1000 to 1032; this probe lies four pixels inside
    // both far edges.
    EXPECT_TRUE(Near(At(160, 1028), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(170, 1028), {0, 0, 0, 1}));  // past the width
    EXPECT_TRUE(Near(At(160, 1036), {0, 0, 0, 1}));  // above the height
}

TEST_F(UiDrawTest, TextIsAlignedInItsRectangleInItsColour) {
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        // One label per alignment, in rows with their bottoms at 1500, 1300 and 1100. The width of
        // 900 splits into three thirds of 300, and the text is short enough to stay within one.
        Text& label = Widget<Text>("label", {0, 1500.0f - 200 * i}, {900, 100});
        label.text = "WWW";
        label.fontSize = 60;
        label.color = {1, 0, 0, 1};
        label.alignment = alignments[i];
    }
    Draw();
    for (int i = 0; i < 3; ++i) {
        const int bottom = 1500 - 200 * i;
        const int left = Lit(0, 300, bottom, bottom + 100);
        const int middle = Lit(300, 600, bottom, bottom + 100);
        const int right = Lit(600, 900, bottom, bottom + 100);
        // Comparing two truth values checks both sides at once: ink in the expected third and none
        // in the other two.
        EXPECT_EQ(left > 0, i == 0) << i;
        EXPECT_EQ(middle > 0, i == 1) << i;
        EXPECT_EQ(right > 0, i == 2) << i;
    }
    // Red, not white: the text takes its colour.
    int white = 0;
    // White has green in it and pure red has none, so counting green pixels in the first label's
    // third tells the two apart.
    for (int x = 0; x < 300; ++x)
        for (int y = 1500; y < 1600; ++y) white += At(x, y).g > 0.5f;
    EXPECT_EQ(white, 0);
}

}  // namespace
}  // namespace engine
