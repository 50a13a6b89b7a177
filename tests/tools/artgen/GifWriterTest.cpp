// Our GIF encoder, read back by SDL_image: every frame, its colours and its delay.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/artgen/GifWriter.h"

namespace artgen {
namespace {

// A frame of noisy stripes: enough distinct runs to make the LZW table fill and reset.
GifFrame Frame(int width, int height, int shift) {
    GifFrame frame;
    frame.delayCentiseconds = 5 + shift;
    frame.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &frame.rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(((x + shift) * 51) % 256);
            p[1] = uint8_t(((y * 7 + x * 13) % 7) * 42);
            p[2] = uint8_t(((x ^ y) % 6) * 51);
            p[3] = 255;
        }
    }
    return frame;
}

TEST(GifWriter, FramesComeBackWithTheirPaletteColours) {
    const int width = 160, height = 120;  // more runs than one LZW table holds
    std::vector<GifFrame> frames = {Frame(width, height, 0), Frame(width, height, 3),
                                    Frame(width, height, 7)};
    const auto file = std::filesystem::temp_directory_path() / "artgen-test.gif";
    ASSERT_TRUE(WriteGif(file, width, height, frames));

    IMG_Animation* animation = IMG_LoadAnimation(file.string().c_str());
    ASSERT_NE(animation, nullptr) << IMG_GetError();
    ASSERT_EQ(animation->count, 3);
    EXPECT_EQ(animation->w, width);
    EXPECT_EQ(animation->h, height);
    for (int f = 0; f < animation->count; ++f) {
        EXPECT_EQ(animation->delays[f], frames[f].delayCentiseconds * 10);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(animation->frames[f], SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* got = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                const uint8_t* want = &frames[f].rgba[(size_t(y) * width + x) * 4];
                // Each channel lands on the nearest palette level.
                for (int ch = 0; ch < 3; ++ch) wrong += std::abs(int(got[ch]) - int(want[ch])) > 26;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << f;
        SDL_FreeSurface(rgba);
    }
    IMG_FreeAnimation(animation);
    std::filesystem::remove(file);
}

TEST(GifWriter, PaletteIndexCoversTheCube) {
    EXPECT_EQ(PaletteIndex(0, 0, 0), 0);
    EXPECT_EQ(PaletteIndex(255, 255, 255), 251);
    EXPECT_EQ(PaletteIndex(0, 0, 255), 5);
}

}  // namespace
}  // namespace artgen
