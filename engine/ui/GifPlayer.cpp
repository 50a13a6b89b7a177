/*
 * Turns GIF bytes into frames and steps through them on the object's Image. LoadFromFile checks
 * the size before reading and hands over to Load, which replaces the frames and shows the first;
 * Update then advances by elapsed time, and Show hands the current picture to the Image.
 */
#include "engine/ui/GifPlayer.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Larger files are not taken at all: the decoder's caps bound what a picture can hold.
constexpr std::uintmax_t MaxFileBytes = 16 * 1024 * 1024;

}  // namespace

bool GifPlayer::LoadFromFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) {
        LogError("GIF " + file.string() + (error ? " cannot be read" : " is too large"));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Load(bytes);
}

bool GifPlayer::Load(std::span<const std::uint8_t> bytes) {
    std::vector<GifFrame> decoded = GifDecoder::Decode(bytes);
    // Failed decoding leaves the GIF already loaded, and its playback, untouched.
    if (decoded.empty()) return false;
    frames = std::move(decoded);
    frame = 0;
    shown = 0;
    playing = autoPlay;
    Show();
    onLoaded.Invoke();
    return true;
}

void GifPlayer::Update() {
    // A single frame has nothing to advance to, and Load has already shown it.
    if (!playing || frames.size() < 2) return;
    shown += gameObject().GetEngine().GetTime().unscaledDeltaTime;
    bool moved = false;
    // Leftover time carries over: with 0.1 s frames, a 0.25 s step moves two frames on and keeps
    // 0.05 s.
    while (shown >= frames[static_cast<std::size_t>(frame)].seconds) {
        shown -= frames[static_cast<std::size_t>(frame)].seconds;
        frame = (frame + 1) % static_cast<int>(frames.size());
        moved = true;
    }
    if (moved) Show();
}

void GifPlayer::Show() {
    if (auto* image = gameObject().GetComponent<Image>())
        image->sprite = frames[static_cast<std::size_t>(frame)].picture;
}

}  // namespace engine
