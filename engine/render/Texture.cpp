/*
 * Loads PNG and JPEG pictures from files or memory, and makes solid, edge-glow and cut-out ones,
 * each held as an RGBA32 SDL surface that the texture owns. Loading passes a byte limit, then a
 * header check, then a decode whose result must match the header. LoadFromFileOnUse stops after
 * the header check and keeps the encoded bytes, which Surface decodes when pixels are first
 * needed. Failures are logged and give null.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureHeader.h"

namespace engine {
namespace {

// A picture file larger than this is no cover or button the game would draw.
constexpr std::uintmax_t MaxFileBytes = 64 << 20;

// Every picture is kept in one pixel format so that drawing never converts.
SDL_Surface* Converted(SDL_Surface* loaded, const std::string& what) {
    // Accepts the null of a failed load, so callers pass a decoder's result straight in. A surface
    // given here is freed whether or not the conversion works.
    if (!loaded) {
        LogError("cannot read picture " + what + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) LogError("cannot convert picture " + what + ": " + SDL_GetError());
    return converted;
}

// The header decides the decoder, and its size is checked before a pixel is decoded: a
// small file can declare a picture of gigabytes, and a decoder chosen by guessing may be
// one the game never meant to run on outside bytes.
std::optional<PictureHeader> Checked(std::span<const std::uint8_t> bytes, const std::string& what) {
    std::string fault;
    std::optional<PictureHeader> header = PictureHeader::Read(bytes, fault);
    if (!header) LogError("cannot read picture " + what + ": " + fault);
    return header;
}

SDL_Surface* DecodeChecked(std::span<const std::uint8_t> bytes, const PictureHeader& header,
                           const std::string& what) {
    // The stream reads the caller's bytes in place, so they must live until decoding ends. The
    // cast to int fits because both ways in limit the size to 64 << 20 = 67108864 bytes.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return Converted(nullptr, what);
    SDL_Surface* loaded =
        header.format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    // The format-specific SDL_image loaders leave the stream open, so it is closed here, whether
    // or not they succeeded.
    SDL_RWclose(stream);
    SDL_Surface* converted = Converted(loaded, what);
    // The size checked is the size decoded, or the check guarded nothing.
    if (converted && (converted->w != header.width || converted->h != header.height)) {
        LogError("cannot read picture " + what + ": its pixels are not the size its header declares");
        SDL_FreeSurface(converted);
        return nullptr;
    }
    return converted;
}

std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& what) {
    const std::optional<PictureHeader> header = Checked(bytes, what);
    SDL_Surface* decoded = header ? DecodeChecked(bytes, *header, what) : nullptr;
    return decoded ? std::make_shared<Texture>(decoded) : nullptr;
}

// The bytes of a picture file of at most MaxFileBytes; none, logged, otherwise.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::filesystem::path& file) {
    std::error_code error;
    // With the error code a missing file is logged below instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        LogError("cannot read picture " + file.string() + ": " + error.message());
        return std::nullopt;
    }
    if (size > MaxFileBytes) {
        LogError("cannot read picture " + file.string() + ": " + std::to_string(size) +
                 " bytes is too large");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails too when the file has become shorter since its size was taken. An empty file passes
    // here and is refused by the header check.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        LogError("cannot read picture " + file.string());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// All that a later decode needs: the bytes, the header they must match, and the name for error
// messages.
struct Texture::Encoded {
    std::vector<std::uint8_t> bytes;
    PictureHeader header;
    std::string what;
};

Texture::Texture(SDL_Surface* surface)
    : surface(surface), pixelWidth(surface ? surface->w : 0), pixelHeight(surface ? surface->h : 0) {}

// Takes the size from the header, so Width and Height answer without decoding.
Texture::Texture(std::unique_ptr<Encoded> waiting, int width, int height)
    : encoded(std::move(waiting)), pixelWidth(width), pixelHeight(height) {}

Texture::~Texture() {
    // Null is fine for SDL here, as with a texture whose pixels were never decoded.
    SDL_FreeSurface(surface);
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(file);
    return bytes ? Decode(*bytes, file.string()) : nullptr;
}

std::shared_ptr<Texture> Texture::LoadFromFileOnUse(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(file);
    if (!bytes) return nullptr;
    const std::optional<PictureHeader> header = Checked(*bytes, file.string());
    if (!header) return nullptr;
    // The header is a separate copy, so moving the bytes away does not disturb it. Damage beyond
    // the header shows only at the first Surface call, so a texture returned here may still turn
    // out to have no pixels.
    auto waiting = std::make_unique<Encoded>(Encoded{std::move(*bytes), *header, file.string()});
    return std::shared_ptr<Texture>(new Texture(std::move(waiting), header->width, header->height));
}

SDL_Surface* Texture::Surface() const {
    // Decodes at most once: the bytes are released even on failure, after which the result stays
    // null and the error is not logged again. The first call changes the object although the
    // method is const, so two threads must not make it at once.
    if (encoded) {
        surface = DecodeChecked(encoded->bytes, encoded->header, encoded->what);
        encoded.reset();
    }
    return surface;
}

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > MaxFileBytes) {
        LogError("cannot read picture from memory: " + std::to_string(bytes.size()) + " bytes is too large");
        return nullptr;
    }
    return Decode(bytes, "from memory");
}

std::shared_ptr<Texture> Texture::CreateSolid(int width, int height, std::uint32_t rgba) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!made) {
        LogError(std::string("cannot create picture: ") + SDL_GetError());
        return nullptr;
    }
    // Red is in the top byte and alpha in the lowest: 0xff800040 gives red 255, green 128, blue 0
    // and alpha 64.
    SDL_FillRect(made, nullptr,
                 SDL_MapRGBA(made->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    return std::make_shared<Texture>(made);
}

std::shared_ptr<Texture> Texture::CreateEdgeGlow(int width, int height, std::uint32_t rgb, float depth) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!made) {
        LogError(std::string("cannot create picture: ") + SDL_GetError());
        return nullptr;
    }
    // The depth is a share of the shorter side: 0.2 on a 100 x 200 picture reaches 20 pixels
    // inwards. At least 1 avoids dividing by zero.
    const float reach = std::max(1.0f, depth * static_cast<float>(std::min(width, height)));
    auto* pixels = static_cast<std::uint8_t*>(made->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance in pixels to the nearest side, 0 on the border itself.
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            // Falls from 1 at the border to 0 at reach. With a reach of 20, a pixel 10 from the
            // edge has t = 0.5 and alpha 255 * 0.25, cut to 63.
            const float t = std::clamp(1 - static_cast<float>(edge) / reach, 0.0f, 1.0f);
            // Rows are stepped by pitch because SDL may pad them. RGBA32 means the bytes lie in
            // the order red, green, blue, alpha on any machine.
            std::uint8_t* pixel = pixels + y * made->pitch + x * 4;
            pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
            pixel[1] = static_cast<std::uint8_t>((rgb >> 8) & 0xff);
            pixel[2] = static_cast<std::uint8_t>(rgb & 0xff);
            pixel[3] = static_cast<std::uint8_t>(255 * t * t);
        }
    }
    return std::make_shared<Texture>(made);
}

std::shared_ptr<Texture> Texture::Region(int x, int y, int width, int height) const {
    // Cutting a region makes a picture loaded for later use decode now.
    SDL_Surface* pixels = Surface();
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!made || !pixels) {
        if (made) SDL_FreeSurface(made);
        LogError(std::string("cannot cut picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(pixels, &mode);
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);  // copy the alpha as it is
    SDL_Rect from{x, y, width, height};
    // SDL clips an area that reaches past the picture; pixels it does not fill keep the new
    // surface's transparent black.
    SDL_BlitSurface(pixels, &from, made, nullptr);
    // The source surface is still in use by this texture, so its blend mode is put back.
    SDL_SetSurfaceBlendMode(pixels, mode);
    return std::make_shared<Texture>(made);
}

int Texture::Width() const {
    return pixelWidth;
}

int Texture::Height() const {
    return pixelHeight;
}

Color Texture::Pixel(int x, int y) const {
    SDL_Surface* pixels = Surface();
    // Missing pixels and positions outside the picture read as transparent black.
    if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return Color{0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    Uint32 value = 0;
    // Copies the four bytes into a native integer, the form SDL_GetRGBA expects, without assuming
    // the row pointer is aligned.
    SDL_memcpy(&value, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, pixels->format, &r, &g, &b, &a);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
