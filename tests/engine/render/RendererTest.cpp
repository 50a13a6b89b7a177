/*
 * Checks the renderer end to end on headless targets: a frame is drawn in 1080 x 1920 layout
 * units, presented, saved as a PNG and loaded again through Texture, so that single pixels can be
 * compared. The targets differ in size from the layout, which brings out its scaling and the black
 * bars beside it. Input that gives no picture, such as a missing file, stray bytes or empty text,
 * has to come back as null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Tests run in parallel processes: each gets its own files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("fourbeat-" + std::to_string(::getpid()) + "-" + name);
}

// Two triangles share the diagonal from corner 0 to corner 2. Texture coordinates run from 0 to 1,
// so a texture is stretched once over the whole rectangle.
void FillRect(Renderer& renderer, float x, float y, float w, float h, Color colour,
              const std::shared_ptr<Texture>& texture = nullptr) {
    const ScreenVertex corners[] = {{x, y, colour, 0, 0},
                                    {x + w, y, colour, 1, 0},
                                    {x + w, y + h, colour, 1, 1},
                                    {x, y + h, colour, 0, 1}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(corners, indices, texture);
}

TEST(Renderer, HeadlessFrameScalesTheLayoutIntoTheScreenshot) {
    auto renderer = Renderer::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(renderer);
    renderer->Clear(Color{0, 0, 1, 1});
    FillRect(*renderer, 0, 0, 540, 960, Color{1, 0, 0, 1});  // top-left quarter of the layout
    FillRect(*renderer, 540, 960, 540, 960, Color{1, 1, 1, 1}, Texture::CreateSolid(4, 4, 0x00ff00ff));
    renderer->Present();
    const auto file = TempFile("renderer-shot.png");
    ASSERT_TRUE(renderer->SaveScreenshot(file));

    auto shot = Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    // At half scale, pixel (100, 100) is layout (200, 200), (400, 100) is (800, 200) and (400,
    // 700) is (800, 1400).
    EXPECT_EQ(shot->Pixel(100, 100), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shot->Pixel(400, 100), (Color{0, 0, 1, 1}));
    EXPECT_EQ(shot->Pixel(400, 700), (Color{0, 1, 0, 1}));
    std::filesystem::remove(file);
}

TEST(Renderer, WideWindowLetterboxesTheLayout) {
    // The layout fits by height at scale 0.5 and is 540 pixels wide, leaving (1000 - 540) / 2 =
    // 230 on each side.
    auto renderer = Renderer::Create({.headless = true, .width = 1000, .height = 960});
    ASSERT_TRUE(renderer);
    renderer->Clear(Color{1, 1, 1, 1});
    renderer->Present();
    const auto file = TempFile("renderer-letterbox.png");
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    auto shot = Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Pixel(10, 480), (Color{0, 0, 0, 1}));   // bar on the left
    EXPECT_EQ(shot->Pixel(500, 480), (Color{1, 1, 1, 1}));  // the layout in the middle
    std::filesystem::remove(file);
}

TEST(Renderer, MissingPictureIsNullNotACrash) {
    EXPECT_EQ(Texture::LoadFromFile("/nonexistent/picture.png"), nullptr);
    const std::uint8_t garbage[] = {1, 2, 3, 4};
    EXPECT_EQ(Texture::LoadFromMemory(garbage), nullptr);
}

TEST(Font, RendersTextWiderForLongerStrings) {
    auto shortText = Font::Render("ab", 40, 0, TextAlignment::Left);
    auto longText = Font::Render("abcdef", 40, 0, TextAlignment::Left);
    ASSERT_TRUE(shortText && longText);
    EXPECT_GT(longText->Width(), shortText->Width());
    EXPECT_EQ(Font::Render("", 40, 0, TextAlignment::Left), nullptr);
}

}  // namespace
}  // namespace engine
