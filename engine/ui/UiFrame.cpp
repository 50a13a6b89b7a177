/*
 * Works out a rectangle's screen corners from its pivot position, scale and size; the hit test
 * builds on both corners.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

UiFrame UiFrame::Screen() {
    return UiFrame{{0, 0}, {1, 1}, {Renderer::LayoutWidth, Renderer::LayoutHeight}, {0, 0}};
}

Vec2 UiFrame::Min() const {
    // Origin 100, scale 2, size 50 and pivot 0.5 give 50 and 150. A negative scale swaps a and b,
    // hence the min per axis.
    const Vec2 a = origin + Scale(scale, Scale(pivot, size) * -1);
    const Vec2 b = origin + Scale(scale, Scale(Vec2{1 - pivot.x, 1 - pivot.y}, size));
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 UiFrame::Max() const {
    const Vec2 a = origin + Scale(scale, Scale(pivot, size) * -1);
    const Vec2 b = origin + Scale(scale, Scale(Vec2{1 - pivot.x, 1 - pivot.y}, size));
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool UiFrame::Contains(Vec2 point) const {
    const Vec2 low = Min();
    const Vec2 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

}  // namespace engine
