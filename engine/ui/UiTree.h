#pragma once
// The UI pass over the open scene's objects and then the persistent ones, depth-first in
// child order: later objects draw over earlier ones, and a pointer hits the last graphic
// under it that is a raycast target.

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Renderer;

class UiTree {
public:
    // The screen area a graphic may show in: the screen cut by every RectMask above it.
    struct Clip {
        Vec2 min;  // bottom left, layout units
        Vec2 max;  // top right
        bool Contains(Vec2 point) const {
            return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
        }
    };
    // Every active, enabled graphic in draw order with its frame, group opacity and clip.
    using Visitor = std::function<void(Graphic&, const UiFrame&, float groupAlpha, const Clip&)>;
    static void Visit(const Engine& engine, const Visitor& visitor);

    static void Draw(const Engine& engine, Renderer& renderer);
    // The object of the topmost raycast target at a screen point (layout units, origin
    // bottom left), or null.
    static GameObject* Raycast(const Engine& engine, Vec2 point);
};

}  // namespace engine
