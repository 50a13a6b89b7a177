#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0 to 1.

namespace engine {

struct Color {
    float r = 1;  // red
    float g = 1;  // green
    float b = 1;  // blue
    float a = 1;  // opacity: 0 transparent, 1 opaque

    friend bool operator==(const Color&, const Color&) = default;
};

// The colour with its opacity multiplied by factor.
inline Color Faded(Color colour, float factor) {
    colour.a *= factor;
    return colour;
}

}  // namespace engine
