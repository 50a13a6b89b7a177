/*
 * Converts hue, saturation and value into a Color by the usual six-sector formula.
 */
#include "tools/artgen/Style.h"

#include <cmath>

namespace artgen {

namespace style {
Color Hsv(double hue, double s, double v, double alpha) {
    // The double fmod also wraps negative hues: -30 becomes 330, then 5.5, which is sector 5 with
    // f = 0.5.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(hue);
    const double f = hue - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}
}  // namespace style

}  // namespace artgen
