#pragma once
// The output: a portrait layout of 1080 x 1920 units scaled into a window (letterboxed), or,
// headless, software rendering into an offscreen picture of the same pixel size.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/ScreenVertex.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

struct RendererOptions {
    bool headless = false;           // true: no window, software rendering offscreen
    int width = 540;                 // window (or offscreen picture) width in pixels
    int height = 960;                // window (or offscreen picture) height in pixels
    std::string title = "fourbeat";  // window title
    // The window's top left on the desktop; centred when left out.
    std::optional<std::pair<int, int>> position = std::nullopt;
    bool fullScreen = false;  // the desktop's size, the layout letterboxed into it
};

// A window on the desktop: its top left and its size, in pixels.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};

class Renderer {
public:
    static constexpr float LayoutWidth = 1080;   // layout units across
    static constexpr float LayoutHeight = 1920;  // layout units down

    // Null and a logged error when SDL cannot give us a window or a renderer.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- One frame: clear, draw triangles, present.
    void Clear(Color colour);
    // Indexed triangles in layout units; texture may be null for plain colour.
    void DrawTriangles(std::span<const ScreenVertex> vertices, std::span<const int> indices,
                       const std::shared_ptr<Texture>& texture);
    // An axis-aligned rectangle in layout units (y down), texture coordinates from (0, 0)
    // to (uMax, vMax).
    void DrawQuad(float left, float top, float width, float height, Color colour,
                  const std::shared_ptr<Texture>& texture, float uMax = 1, float vMax = 1);
    // Limits drawing to a rectangle in layout units (y down) until ClearClip.
    void SetClip(float left, float top, float width, float height);
    void ClearClip();
    void Present();

    // ---- Drawing only frames that differ: between BeginRecording and ShowRecording the
    // calls above are kept instead of drawn. ShowRecording draws and presents them when they
    // differ from the frame last shown, or always when told; true when it did.
    void BeginRecording();
    bool ShowRecording(bool always);
    // Frames presented so far.
    std::uint64_t FramesShown() const { return framesShown; }

    // Writes what the last frame drew as a PNG; false and a logged error on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

    // ---- The window (none headless)
    // The renderer that has a window, for the game's screen settings; null when none has.
    static Renderer* Windowed();
    // Where the window is while it is not full screen; none headless.
    std::optional<WindowPlace> Place() const;
    void SetFullScreen(bool on);
    bool FullScreen() const;

    bool IsHeadless() const { return window == nullptr; }
    // The window, or null when headless.
    SDL_Window* Window() const { return window; }

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
    };

    Renderer(SDL_Window* window, SDL_Surface* offscreen, SDL_Renderer* renderer);
    SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture);
    void ForgetUnusedUploads();

    SDL_Window* window;
    SDL_Surface* offscreen;
    SDL_Renderer* renderer;
    std::unordered_map<const Texture*, Upload> uploads;
    bool recording = false;
    FrameRecord record;              // the frame being recorded
    FrameRecord shown;               // the frame last drawn from a record: what the screen shows
    std::array<int, 2> shownSize{};  // output pixels when it was drawn
    std::uint64_t framesShown = 0;
};

}  // namespace engine
