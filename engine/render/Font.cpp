/*
 * Turns a string into a texture through SDL_ttf. Render asks Open for the font at the wanted pixel
 * size, which starts the library on first need and reuses fonts already opened. The rendered
 * surface is then converted to one fixed pixel format before it becomes a texture.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Opened fonts by pixel size, kept until the process ends.
struct FontCache {
    std::map<int, TTF_Font*> fonts;
    ~FontCache() {
        // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* Open(int pixelSize) {
    static FontCache cache;
    static bool reported = false;
    auto& fonts = cache.fonts;
    if (auto found = fonts.find(pixelSize); found != fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // Both failures share one flag, so a single message is logged in all. Nothing is cached on
        // failure, so a later call tries again.
        if (!reported) LogError(std::string("cannot start the font library: ") + TTF_GetError());
        reported = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(Font::DefaultFile, pixelSize);
    if (!font) {
        if (!reported) LogError(std::string("cannot open font ") + Font::DefaultFile + ": " + TTF_GetError());
        reported = true;
        return nullptr;
    }
    fonts[pixelSize] = font;
    return font;
}

int WrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

std::shared_ptr<Texture> Font::Render(std::string_view text, int pixelSize, int wrapWidth,
                                      TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = Open(pixelSize);
    if (!font) return nullptr;
    // The alignment is kept in the font, which every text of this size shares, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
    // A string_view need not end in a zero byte, which the C function below relies on.
    const std::string owned(text);
    // A negative width is raised to 0, since the parameter is unsigned and would turn it into a
    // huge one.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                           std::max(wrapWidth, 0));
    if (!rendered) {
        LogError(std::string("cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return converted ? std::make_shared<Texture>(converted) : nullptr;
}

}  // namespace engine
