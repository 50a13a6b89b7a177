#pragma once
// PNG encoding of an 8-bit RGBA picture.

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// The PNG file of width x height pixels, rows top to bottom, 4 bytes per pixel; empty when
// the sizes do not match the pixels or compression fails.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace server
