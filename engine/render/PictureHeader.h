#pragma once
// What a picture's first bytes say it is, read before anything is decoded: only the
// formats the game ships or downloads, and no larger than a texture the game would draw.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct PictureHeader {
    enum class Format { Png, Jpeg };

    static constexpr int MaxSide = 4096;  // pixels, either way

    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // The header of a PNG or JPEG picture of 1 to MaxSide pixels a side; none, with fault
    // set, for anything else (other formats, GIF included, a damaged header, a picture bomb).
    static std::optional<PictureHeader> Read(std::span<const std::uint8_t> bytes, std::string& fault);
};

}  // namespace engine
