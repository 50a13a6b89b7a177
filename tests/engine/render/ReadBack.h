#pragma once
// What a renderer drew, read back through a PNG screenshot (y down, one pixel per output
// pixel), and a colour check that allows for blending and rounding.

#include <cmath>
#include <memory>

#include "TempFolder.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::test {

// Null when the screenshot could not be written or read (the renderer logs why).
inline std::shared_ptr<Texture> ReadBack(Renderer& renderer) {
    const TempFolder folder;
    const auto file = folder / "frame.png";
    if (!renderer.SaveScreenshot(file)) return nullptr;
    return Texture::LoadFromFile(file);
}

// Red, green and blue each within tolerance; alpha is not compared.
inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

}  // namespace engine::test
