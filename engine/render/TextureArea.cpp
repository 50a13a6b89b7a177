/*
 * Cuts rectangles out of pictures and encodes pictures as PNG bytes in memory. The cut turns
 * coordinates counted from the bottom into SDL's top-down rows, clips them, and copies the pixels
 * unblended into a new Texture. The encoder gives SDL_image a custom stream whose write callback
 * appends to a byte vector, so no temporary file is needed.
 */
#include "engine/render/TextureArea.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// SDL expects the number of items written, not bytes. The vector pointer in data1 must be set
// before the first write.
size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

}  // namespace

std::shared_ptr<Texture> CopyArea(const Texture& picture, int x, int y, int width, int height) {
    SDL_Surface* source = picture.Surface();
    if (!source) return nullptr;
    // Rows count from the top in memory.
    const int left = std::max(0, x), right = std::min(source->w, x + width);
    // In a picture 100 high, y = 10 and height = 20 become rows 70 up to, but not including, 90.
    const int top = std::max(0, source->h - (y + height)), bottom = std::min(source->h, source->h - y);
    if (right <= left || bottom <= top) return nullptr;
    // Using the source's own pixel format means the copy needs no conversion.
    SDL_Surface* area =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, source->format->format);
    if (!area) {
        LogError(std::string("cannot copy a picture area: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Rect from{left, top, right - left, bottom - top};
    // A plain copy of the pixels, alpha included; the source keeps its own blend mode.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &blend);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, area, nullptr);
    SDL_SetSurfaceBlendMode(source, blend);
    return std::make_shared<Texture>(area);
}

std::vector<std::uint8_t> EncodePng(const Texture& picture) {
    std::vector<std::uint8_t> bytes;
    // Allocates only the stream structure, so its callbacks and data pointer have to be filled in
    // before it is used.
    SDL_RWops* stream = SDL_AllocRW();
    if (!picture.Surface() || !stream) {
        if (stream) SDL_FreeRW(stream);
        LogError("cannot encode a picture as PNG");
        return {};
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = AppendBytes;
    // A size or seek result of -1 tells SDL that the stream cannot supply it; output is only
    // appended.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The final 1 makes SDL_image close the stream, which runs the close callback and frees the
    // structure. On failure the bytes written so far are dropped, so no partial PNG is returned.
    if (IMG_SavePNG_RW(picture.Surface(), stream, 1) != 0) {
        LogError(std::string("cannot encode a picture as PNG: ") + IMG_GetError());
        return {};
    }
    return bytes;
}

}  // namespace engine
