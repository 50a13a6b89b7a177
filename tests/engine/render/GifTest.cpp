// GIF decoding (frames composed as a viewer shows them, delays, caps) and the GIF player.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileText.h"
#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/render/GifDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/Image.h"

namespace {

using engine::GifDecoder;

// Palette: 0 red, 1 green, 2 blue, 3 white.
struct TestFrame {
    int left, top, width, height;
    std::vector<GifPixelType> pixels;  // width * height indices
    int delayCentiseconds = 0;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
};

// The write callback giflib calls for each chunk it encodes; UserData is the vector handed to
// EGifOpen. giflib takes a count smaller than length as a write error, so the full length is
// returned.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Encodes the frames in memory in the order the format wants: screen and shared palette, then for
// each frame its control block, descriptor and rows. A frame's pixels are indices into the four
// colours, row by row from the top.
std::vector<std::uint8_t> MakeGif(int width, int height, const std::vector<TestFrame>& frames) {
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    // Delays, disposal and transparency travel in an extension that only GIF89 has.
    EGifSetGifVersion(gif, true);
    const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    for (const TestFrame& frame : frames) {
        GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds, frame.transparent};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // A control block applies to the image that follows it, so it goes before the descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
        std::vector<GifPixelType> row;
        for (int y = 0; y < frame.height; ++y) {
            row.assign(frame.pixels.begin() + y * frame.width, frame.pixels.begin() + (y + 1) * frame.width);
            EGifPutLine(gif, row.data(), frame.width);
        }
    }
    // Closing writes the trailer through Append, so bytes is complete only after this. The screen
    // descriptor took its own copy of the palette, which leaves this one to be freed here.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

std::vector<std::uint8_t> ReadFile(const char* path) {
    const std::string text = FileText(path);
    return {text.begin(), text.end()};
}

// Alpha is tested first, since a clear pixel may carry any red, green and blue. Whatever matches
// no other name comes back as "white".
std::string Colour(const engine::Texture& picture, int x, int y) {
    const engine::Color c = picture.Pixel(x, y);
    if (c.a == 0) return "clear";
    if (c.r == 1 && c.g == 0 && c.b == 0) return "red";
    if (c.r == 0 && c.g == 1 && c.b == 0) return "green";
    if (c.r == 0 && c.g == 0 && c.b == 1) return "blue";
    return "white";
}

// A red 4 x 4 screen, then a green 2 x 2 patch at (1, 1) whose top-left is transparent.
std::vector<std::uint8_t> TwoFrames(int firstDisposal) {
    // Index 2 is declared transparent in the patch, so its blue never shows. The first frame lasts
    // 20 centiseconds, the second gives 0.
    return MakeGif(4, 4,
                   {{0, 0, 4, 4, std::vector<GifPixelType>(16, 0), 20, firstDisposal},
                    {1, 1, 2, 2, {2, 1, 1, 1}, 0, DISPOSAL_UNSPECIFIED, 2}});
}

TEST(GifDecoderTest, FramesAreComposedWithTheirDelays) {
    const auto frames = GifDecoder::Decode(TwoFrames(DISPOSE_DO_NOT));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_DOUBLE_EQ(frames[0].seconds, 0.2);
    EXPECT_DOUBLE_EQ(frames[1].seconds, GifDecoder::DefaultSeconds);  // no delay given
    EXPECT_EQ(Colour(*frames[0].picture, 1, 1), "red");
    EXPECT_EQ(Colour(*frames[1].picture, 1, 1), "red");  // transparent: what lay under it
    EXPECT_EQ(Colour(*frames[1].picture, 2, 1), "green");
    EXPECT_EQ(Colour(*frames[1].picture, 2, 2), "green");
    EXPECT_EQ(Colour(*frames[1].picture, 0, 0), "red");
}

TEST(GifDecoderTest, DisposalsClearOrRestoreTheFramesArea) {
    const auto cleared = GifDecoder::Decode(TwoFrames(DISPOSE_BACKGROUND));
    ASSERT_EQ(cleared.size(), 2u);
    // The first frame covered the whole screen, so clearing its area empties every pixel; (0, 0)
    // lies outside the patch and stays clear.
    EXPECT_EQ(Colour(*cleared[1].picture, 0, 0), "clear");
    EXPECT_EQ(Colour(*cleared[1].picture, 2, 2), "green");

    // The patch is taken away again before a third frame draws nothing new.
    const auto restored = GifDecoder::Decode(
        MakeGif(2, 1, {{0, 0, 2, 1, {0, 0}}, {0, 0, 1, 1, {3}, 0, DISPOSE_PREVIOUS}, {1, 0, 1, 1, {1}}}));
    ASSERT_EQ(restored.size(), 3u);
    // The white pixel lasts for its own frame only: with DISPOSE_PREVIOUS the red beneath returns,
    // and the third frame paints just the pixel beside it.
    EXPECT_EQ(Colour(*restored[1].picture, 0, 0), "white");
    EXPECT_EQ(Colour(*restored[2].picture, 0, 0), "red");
    EXPECT_EQ(Colour(*restored[2].picture, 1, 0), "green");
}

TEST(GifDecoderTest, BadOrOversizedGifsGiveNoFrames) {
    LogCapture log;
    std::vector<std::uint8_t> cut = TwoFrames(DISPOSE_DO_NOT);
    // Twelve bytes reach back into the second frame and leave the first whole; the decoder must
    // still return nothing rather than the frame before the cut.
    cut.resize(cut.size() - 12);
    const std::vector<std::uint8_t> notGif = {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<TestFrame> many(GifDecoder::MaxFrames + 1, TestFrame{0, 0, 1, 1, {0}});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c :
         {Case{"Cut", cut}, Case{"NotGif", notGif}, Case{"Empty", {}},
          Case{"Wide", MakeGif(GifDecoder::MaxSide + 1, 1, {{0, 0, 1, 1, {0}}})},
          Case{"ManyFrames", MakeGif(1, 1, many)},
          // A failure that giflib gives no error name for (the fuzzer's find).
          Case{"UnnamedError", ReadFile(FOURBEAT_SOURCE_DIR
                                        "/tests/fuzz/corpus/gif/image-error-giflib-leaves-unnamed.gif")}}) {
        // Cleared on each round, so every case has to log an error of its own.
        log.errors.clear();
        EXPECT_TRUE(GifDecoder::Decode(c.bytes).empty()) << c.name;
        EXPECT_FALSE(log.errors.empty()) << c.name;
    }
}

TEST(GifDecoderTest, TheShippedPromotionGifsAnimate) {
    const auto frames =
        GifDecoder::Decode(ReadFile(FOURBEAT_SOURCE_DIR "/assets/server/V2/promo/com.fourbeat.drumdash.gif"));
    ASSERT_GT(frames.size(), 1u);
    EXPECT_EQ(frames[0].picture->Width(), 128);
}

TEST(GifPlayerTest, FramesFollowTheirDelaysInRealTimeAndLoop) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Gif");
    auto& image = object.AddComponent<engine::Image>();
    auto& player = object.AddComponent<engine::GifPlayer>();
    int loaded = 0;
    player.onLoaded.AddListener([&] { ++loaded; });
    ASSERT_TRUE(player.Load(TwoFrames(DISPOSE_DO_NOT)));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(image.sprite, player.Frames()[0].picture);

    engine.SetTimeScale(0);  // a paused game: the GIF keeps moving
    std::vector<int> shown;
    // Total time after each step, modulo the 0.3 s loop: 0.07, 0.14, 0.21, 0.28, 0.05, 0.12, 0.19,
    // 0.26. Frame 1 shows from 0.2 on.
    for (int i = 0; i < 8; ++i) {
        engine.Step(0.07);
        shown.push_back(player.FrameIndex());
    }
    // 0.2 s of frame 0, 0.1 s of frame 1, and round again; the overshoot carries over.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(image.sprite, player.Frames()[1].picture);

    LogCapture log;
    EXPECT_FALSE(player.LoadFromFile("/no/such/file.gif"));
    EXPECT_EQ(loaded, 1);
}

}  // namespace
