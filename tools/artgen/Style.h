#pragma once
// The house palette: deep indigo panels, violet edges, cyan / pink / gold accents.

#include "tools/artgen/Canvas.h"

namespace artgen::style {

inline const Color Ink = Color::Hex(0x1a1033);
inline const Color PanelTop = Color::Hex(0x33266b);
inline const Color PanelBottom = Color::Hex(0x1d1540);
inline const Color Edge = Color::Hex(0x8f7bff);
inline const Color Cyan = Color::Hex(0x37e2ff);
inline const Color Pink = Color::Hex(0xff4fa3);
inline const Color Gold = Color::Hex(0xffc94a);
inline const Color Green = Color::Hex(0x5cf29a);
inline const Color Red = Color::Hex(0xff5a5a);
inline const Color Grey = Color::Hex(0x6d6784);
inline const Color White = Color::Hex(0xffffff);

// Colour from hue (degrees), saturation and value, all but hue from 0 to 1.
Color Hsv(double hue, double saturation, double value, double alpha = 1.0);

}  // namespace artgen::style
