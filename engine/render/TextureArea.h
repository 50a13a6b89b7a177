#pragma once
// Pictures made from pictures: an area copied out, and PNG bytes.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// The area `width` x `height` whose lower-left corner is (x, y) counted from the picture's
// lower-left corner, clipped to the picture; null when nothing of it lies inside.
std::shared_ptr<Texture> CopyArea(const Texture& picture, int x, int y, int width, int height);
// The picture as a PNG file's bytes; empty (logged) when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(const Texture& picture);

}  // namespace engine
