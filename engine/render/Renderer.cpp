/*
 * Draws coloured, textured triangles through SDL into a window or an offscreen surface, in a fixed
 * logical size that SDL scales to the output. While recording, drawing calls go into a FrameRecord
 * instead; ShowRecording compares it with the frame last shown and, if needed, plays it back
 * through those same calls. Textures are uploaded to SDL on first use and kept by address, with a
 * weak pointer telling whether the address still means the same picture. A Clear that really draws
 * also drops the uploads of freed textures.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Clamps first, as casting a float outside the byte range is undefined. Adding 0.5 makes the cast
// round to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
Uint8 Channel(float value) {
    return static_cast<Uint8>(SDL_clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whether SDL runs a driver without a screen (its dummy or offscreen one).
bool ScreenlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a std::string must not be built from
    // null.
    const std::string name = driver ? driver : "";
    return name == "dummy" || name == "offscreen";
}

// SDL falls back to a driver without a screen when the display cannot be opened; that
// counts as a failure unless SDL_VIDEODRIVER asked for it.
bool HasRealDisplay() {
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    if (!SDL_GetCurrentVideoDriver()) return false;
    if (ScreenlessDriver()) {
        // SDL itself reported success here, so the reason is set by hand for Create to log through
        // SDL_GetError.
        SDL_SetError("no screen, only SDL's %s driver", SDL_GetCurrentVideoDriver());
        return false;
    }
    return true;
}

// The window size, scaled down with its shape kept so that it fits the display's usable
// area (a screenless driver has none to fit).
std::pair<int, int> FitToDisplay(int width, int height) {
    SDL_Rect usable;
    if (ScreenlessDriver()) return {width, height};
    // Without usable bounds the requested size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
    // The 1.0 keeps a small window from being enlarged. For 540 x 960 on a usable area of 1920 x
    // 720 the scale is min(1, 3.56, 0.75) = 0.75, giving 405 x 720.
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

// Set by the constructor of a renderer with a window; the latest one made wins.
Renderer* windowed = nullptr;

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        LogError("window size must be positive");
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (options.headless) {
        // The software renderer draws straight into this surface, so the surface must outlive it.
        offscreen =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
    } else {
        // The order matters: HasRealDisplay asks for the current driver, which exists only once
        // the video subsystem has started.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasRealDisplay()) {
            const char* display = std::getenv("DISPLAY");
            LogError(std::string("cannot open the display ") + (display ? display : "(DISPLAY is not set)") +
                     ": " + SDL_GetError());
            return nullptr;
        }
        const auto [width, height] = FitToDisplay(options.width, options.height);
        const int x = options.position ? options.position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        const int y = options.position ? options.position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
        window = SDL_CreateWindow(options.title.c_str(), x, y, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                      (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    }
    if (!renderer) {
        // Logged before the clean-up, so that freeing the surface or window cannot change SDL's
        // error text.
        LogError(std::string("cannot create renderer: ") + SDL_GetError());
        if (offscreen) SDL_FreeSurface(offscreen);
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    // From here on, drawing coordinates are layout units: on a 540 x 960 output SDL halves them,
    // and on another shape it adds bars.
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(LayoutWidth), static_cast<int>(LayoutHeight));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(window, offscreen, renderer));
}

Renderer::Renderer(SDL_Window* window, SDL_Surface* offscreen, SDL_Renderer* renderer)
    : window(window), offscreen(offscreen), renderer(renderer) {
    if (window) windowed = this;
}

Renderer* Renderer::Windowed() {
    return windowed;
}

std::optional<WindowPlace> Renderer::Place() const {
    if (!window) return std::nullopt;
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    return place;
}

void Renderer::SetFullScreen(bool on) {
    // Does nothing headless or when the window is already in the wanted state. A failed change is
    // only logged, so callers learn the real state from FullScreen.
    if (!window || on == FullScreen()) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning(std::string("cannot change to ") + (on ? "full screen: " : "a window: ") + SDL_GetError());
}

bool Renderer::FullScreen() const {
    // The desktop flag consists of several bits, one shared with ordinary full screen, so the
    // whole mask is compared rather than tested for non-zero.
    return window &&
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Renderer::~Renderer() {
    // Another renderer may have taken the place since; its entry must stay.
    if (windowed == this) windowed = nullptr;
    // Textures belong to the SDL renderer and go before it; the renderer in turn goes before the
    // surface or window it draws on.
    for (auto& [key, upload] : uploads) SDL_DestroyTexture(upload.texture);
    SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (window) SDL_DestroyWindow(window);
}

void Renderer::Clear(Color colour) {
    if (recording) return record.Clear(colour);
    // Letterbox bars stay black; the layout area gets the clear colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // The colour's alpha is ignored: the layout area is always filled opaque.
    SDL_SetRenderDrawColor(renderer, Channel(colour.r), Channel(colour.g), Channel(colour.b), 255);
    SDL_Rect all{0, 0, static_cast<int>(LayoutWidth), static_cast<int>(LayoutHeight)};
    SDL_RenderFillRect(renderer, &all);
    ForgetUnusedUploads();
}

void Renderer::DrawTriangles(std::span<const ScreenVertex> vertices, std::span<const int> indices,
                             const std::shared_ptr<Texture>& texture) {
    // Empty draws are dropped before the recording check, so they cannot make two otherwise equal
    // frames differ.
    if (vertices.empty() || indices.empty()) return;
    if (recording) return record.Triangles(vertices, indices, texture);
    std::vector<SDL_Vertex> converted;
    converted.reserve(vertices.size());
    for (const ScreenVertex& v : vertices) {
        converted.push_back(
            SDL_Vertex{{v.x, v.y},
                       {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), Channel(v.colour.a)},
                       {v.u, v.v}});
    }
    // When the upload fails or the picture has no pixels, Uploaded gives null and the triangles
    // are drawn in plain colour.
    SDL_RenderGeometry(renderer, texture ? Uploaded(texture) : nullptr, converted.data(),
                       static_cast<int>(converted.size()), indices.data(), static_cast<int>(indices.size()));
}

void Renderer::DrawQuad(float left, float top, float width, float height, Color colour,
                        const std::shared_ptr<Texture>& texture, float uMax, float vMax) {
    const ScreenVertex corners[] = {{left, top, colour, 0, 0},
                                    {left + width, top, colour, uMax, 0},
                                    {left + width, top + height, colour, uMax, vMax},
                                    {left, top + height, colour, 0, vMax}};
    // Two triangles sharing the diagonal from top left to bottom right. Going through
    // DrawTriangles means a quad is recorded like any other draw.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(corners, indices, texture);
}

void Renderer::SetClip(float left, float top, float width, float height) {
    if (recording) return record.Clip(left, top, width, height);
    const SDL_Rect area{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    SDL_RenderSetClipRect(renderer, &area);
}

void Renderer::ClearClip() {
    if (recording) return record.NoClip();
    SDL_RenderSetClipRect(renderer, nullptr);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer);
    // Counts direct presents as well as those made by ShowRecording; a skipped frame is not
    // counted.
    ++framesShown;
}

void Renderer::BeginRecording() {
    // Anything left from a recording that was never shown is dropped.
    record.Reset();
    recording = true;
}

bool Renderer::ShowRecording(bool always) {
    // Must be off before PlayOnto, whose calls would otherwise be recorded again instead of drawn.
    recording = false;
    // A window resized since shows the frame scaled wrongly, or nothing.
    std::array<int, 2> size{};
    SDL_GetRendererOutputSize(renderer, &size[0], &size[1]);
    const bool resized = size != shownSize;
    shownSize = size;
    // An empty shown record means nothing has been drawn from a record yet, so the first frame is
    // drawn even if it is empty too.
    if (!always && !resized && record == shown && !shown.Empty()) return false;
    // The new frame becomes the one to compare with and to replay for screenshots; the old one is
    // cleared for the next recording.
    std::swap(shown, record);
    record.Reset();
    shown.PlayOnto(*this);
    Present();
    return true;
}

// The shown frame is not replayed during a recording, since the replay would be added to the
// record instead of reaching the output.
bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (shot) {
        // After a present the back buffer holds nothing certain: draw the frame shown again.
        if (!recording && !shown.Empty()) shown.PlayOnto(*this);
        // Read the whole output, letterbox included, not just the logical area.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        // The file is written only if the pixels could be read; both calls return 0 on success.
        saved =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, file.c_str()) == 0;
        // Restored whether or not saving worked, or later drawing would take layout units for
        // output pixels.
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(LayoutWidth), static_cast<int>(LayoutHeight));
        SDL_FreeSurface(shot);
    }
    if (!saved) LogError("cannot write screenshot " + file.string() + ": " + SDL_GetError());
    return saved;
}

SDL_Texture* Renderer::Uploaded(const std::shared_ptr<Texture>& texture) {
    if (!texture->Surface()) return nullptr;
    // Creates an empty entry for a texture not seen before, which then falls through to the upload
    // below.
    Upload& upload = uploads[texture.get()];
    if (upload.texture && upload.source.lock() == texture) return upload.texture;
    // New picture, or a new one at the address of a freed one.
    if (upload.texture) SDL_DestroyTexture(upload.texture);
    // The weak pointer lets the picture be freed while its upload is still listed. If creating the
    // SDL texture fails, the entry stays null and the next draw tries again.
    upload.source = texture;
    upload.texture = SDL_CreateTextureFromSurface(renderer, texture->Surface());
    if (!upload.texture)
        LogError(std::string("cannot upload picture: ") + SDL_GetError());
    else
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    return upload.texture;
}

void Renderer::ForgetUnusedUploads() {
    // The SDL texture is destroyed by hand before its entry is erased, as Upload holds only a raw
    // pointer to it.
    std::erase_if(uploads, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace engine
