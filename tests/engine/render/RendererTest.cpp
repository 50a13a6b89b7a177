#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/ReadBack.h"

namespace engine {
namespace {

using test::ReadBack;

TEST(Renderer, HeadlessFrameScalesTheLayoutIntoTheScreenshot) {
    auto renderer = Renderer::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(renderer);
    renderer->Clear(Color{0, 0, 1, 1});
    renderer->DrawQuad(0, 0, 540, 960, Color{1, 0, 0, 1}, nullptr);  // top-left quarter of the layout
    renderer->DrawQuad(540, 960, 540, 960, Color{1, 1, 1, 1}, Texture::CreateSolid(4, 4, 0x00ff00ff));
    renderer->Present();
    auto shot = ReadBack(*renderer);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    EXPECT_EQ(shot->Pixel(100, 100), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shot->Pixel(400, 100), (Color{0, 0, 1, 1}));
    EXPECT_EQ(shot->Pixel(400, 700), (Color{0, 1, 0, 1}));
}

TEST(Renderer, WideWindowLetterboxesTheLayout) {
    auto renderer = Renderer::Create({.headless = true, .width = 1000, .height = 960});
    ASSERT_TRUE(renderer);
    renderer->Clear(Color{1, 1, 1, 1});
    renderer->Present();
    auto shot = ReadBack(*renderer);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Pixel(10, 480), (Color{0, 0, 0, 1}));   // bar on the left
    EXPECT_EQ(shot->Pixel(500, 480), (Color{1, 1, 1, 1}));  // the layout in the middle
}

TEST(Renderer, TheWindowIsResizableAndTheLayoutFollowsItsSize) {
    // The dummy video driver gives a real SDL window without a display.
    auto renderer = Renderer::Create({.headless = false, .width = 540, .height = 960});
    ASSERT_TRUE(renderer);
    ASSERT_FALSE(renderer->IsHeadless());
    SDL_Window* window = renderer->Window();
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);

    SDL_SetWindowSize(window, 1000, 960);  // dragged wider: bars left and right
    renderer->Clear(Color{1, 1, 1, 1});
    renderer->Present();
    auto shot = ReadBack(*renderer);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1000);
    EXPECT_EQ(shot->Pixel(10, 480), (Color{0, 0, 0, 1}));
    EXPECT_EQ(shot->Pixel(500, 480), (Color{1, 1, 1, 1}));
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
