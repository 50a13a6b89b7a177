// Pictures from outside: only PNG and JPEG, chosen by their bytes, and their size read from
// the header before anything is decoded.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A PNG's signature and header chunk declaring a size, then nothing of a picture.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutBigEndian(png, 13, 4);
    for (char c : std::string("IHDR")) png.push_back(static_cast<std::uint8_t>(c));
    PutBigEndian(png, width, 4);
    PutBigEndian(png, height, 4);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) png.push_back(b);
    PutBigEndian(png, 0, 4);  // the checksum is never reached
    // An empty image data chunk and the end chunk; their checksums are never checked first.
    for (const char* chunk : {"IDAT", "IEND"}) {
        PutBigEndian(png, 0, 4);
        for (const char* c = chunk; *c; ++c) png.push_back(static_cast<std::uint8_t>(*c));
        PutBigEndian(png, 0, 4);
    }
    return png;
}

// The picture with a chunk before its image data that claims 0x2300007a bytes.
Bytes LongChunk(const Bytes& png) {
    Bytes chunk{0x23, 0x00, 0x00, 0x7a, 'b', 'K', 'G', 'D', 0, 0xff, 0, 0xff};
    Bytes bytes = png;
    bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());  // after the header chunk
    return bytes;
}

// A JPEG start, an application segment, and a frame header declaring a size.
Bytes JpegDeclaring(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg{0xff, 0xd8, 0xff, 0xe0};
    PutBigEndian(jpeg, 16, 2);
    for (char c : std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) jpeg.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : {0xff, 0xc0}) jpeg.push_back(b);
    PutBigEndian(jpeg, 11, 2);
    jpeg.push_back(8);
    PutBigEndian(jpeg, height, 2);
    PutBigEndian(jpeg, width, 2);
    for (std::uint8_t b : {1, 1, 0x11, 0}) jpeg.push_back(b);
    return jpeg;
}

// A real picture of the format, written by SDL_image.
Bytes Saved(bool jpeg, int width, int height) {
    auto picture = Texture::CreateSolid(width, height, 0x3080c0ff);
    const TempFolder folder;
    const std::string file = (folder / "saved").string();
    const int saved = jpeg ? IMG_SaveJPG(picture->Surface(), file.c_str(), 90)
                           : IMG_SavePNG(picture->Surface(), file.c_str());
    if (saved != 0) return {};
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(PictureLoad, OnlyPngAndJpegOfAtMost4096PixelsASideAreDecoded) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Bytes whole = PngDeclaring(16, 16);
    const std::vector<Case> cases = {
        {"empty", {}, "not a PNG or JPEG"},
        {"a PNG declaring 20000 x 20000", PngDeclaring(20000, 20000), "20000 x 20000"},
        {"a PNG one pixel too wide", PngDeclaring(4097, 1), "4097 x 1"},
        {"a PNG of no pixels", PngDeclaring(0, 16), "0 x 16"},
        {"a PNG cut inside its header", Bytes(whole.begin(), whole.begin() + 20), "without its header"},
        {"a PNG without its end chunk", Bytes(whole.begin(), whole.end() - 12), "cut short"},
        // Read from memory, libpng would checksum the 587 MB this chunk claims.
        {"a PNG chunk longer than the file", LongChunk(whole), "chunk longer than the file"},
        {"a bitmap", Text("BM" + std::string(31, '\xff')), "not a PNG or JPEG"},
        {"an SVG", Text("<svg"), "not a PNG or JPEG"},
        {"a GIF", Text("GIF89a\x10\0\x10\0\0\0\0;"), "not a PNG or JPEG"},
        {"a JPEG declaring 5000 x 100", JpegDeclaring(5000, 100), "5000 x 100"},
        {"a JPEG without a frame", Bytes{0xff, 0xd8, 0xff, 0xd9}, "without its frame header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Texture::LoadFromMemory(c.bytes), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.reason), std::string::npos) << log.errors[0];
    }
}

TEST(PictureLoad, RealPngAndJpegPicturesLoadFromMemoryAndFromFiles) {
    const TempFolder folder;
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        const Bytes bytes = Saved(jpeg, 24, 16);
        ASSERT_FALSE(bytes.empty());
        auto fromMemory = Texture::LoadFromMemory(bytes);
        ASSERT_TRUE(fromMemory);
        EXPECT_EQ(fromMemory->Width(), 24);
        EXPECT_EQ(fromMemory->Height(), 16);
        // The name does not decide: a JPEG named .png is read as what it is.
        std::ofstream(folder / "picture.png", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto fromFile = Texture::LoadFromFile(folder / "picture.png");
        ASSERT_TRUE(fromFile);
        EXPECT_EQ(fromFile->Width(), 24);
    }
}

TEST(PictureLoad, APictureLoadedForUseIsCheckedAtOnceAndDecodedWhenFirstUsed) {
    const TempFolder folder;
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    };
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        const auto file = write("real", Saved(jpeg, 24, 16));
        LogCapture log;
        auto picture = Texture::LoadFromFileOnUse(file);
        ASSERT_TRUE(picture);
        // The bytes were taken at load: the file may go before the first use.
        std::filesystem::remove(file);
        EXPECT_EQ(picture->Width(), 24);
        EXPECT_EQ(picture->Height(), 16);
        const Color pixel = picture->Pixel(3, 5);
        EXPECT_NEAR(pixel.r, 0x30 / 255.0f, 0.02f);
        EXPECT_NEAR(pixel.b, 0xc0 / 255.0f, 0.02f);
        ASSERT_TRUE(picture->Surface());
        EXPECT_EQ(picture->Surface()->w, 24);
        EXPECT_TRUE(log.errors.empty());
    }

    // A damaged header is refused at load, as an eager load refuses it.
    LogCapture log;
    EXPECT_EQ(Texture::LoadFromFileOnUse(write("huge", PngDeclaring(20000, 20000))), nullptr);
    EXPECT_EQ(Texture::LoadFromFileOnUse(folder / "missing.png"), nullptr);
    EXPECT_EQ(log.errors.size(), 2u);

    // An intact header over a body that does not decode: nothing is decoded, so nothing fails,
    // until the pixels are asked for; then the picture stays empty at its declared size.
    log.errors.clear();
    auto broken = Texture::LoadFromFileOnUse(write("broken", PngDeclaring(16, 16)));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Width(), 16);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(broken->Surface(), nullptr);
    EXPECT_EQ(broken->Pixel(0, 0).a, 0.0f);
    EXPECT_EQ(broken->Region(0, 0, 4, 4), nullptr);
    EXPECT_EQ(broken->Height(), 16);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find("broken"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace engine
