#pragma once
// How a mesh or particle looks: a colour times an optional texture, whose offset shifts
// (and wraps) the texture across the surface. Shared by every renderer that uses it.

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Material {
    Color color;                       // multiplies the texture
    std::shared_ptr<Texture> texture;  // null: plain colour
    Vec2 textureOffset;                // in texture widths and heights; repeats the texture
};

}  // namespace engine
