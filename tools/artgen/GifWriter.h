#pragma once
// A small animated GIF encoder: a fixed 252-colour palette, full frames, looping forever.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

struct GifFrame {
    std::vector<uint8_t> rgba;  // width * height * 4, alpha composited over black
    int delayCentiseconds = 8;
};

bool WriteGif(const std::filesystem::path& file, int width, int height, const std::vector<GifFrame>& frames);

// The encoder's pieces, for tests: palette index of a colour and LZW of one frame's indices.
uint8_t PaletteIndex(uint8_t r, uint8_t g, uint8_t b);
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices);

}  // namespace artgen
