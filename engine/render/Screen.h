#pragma once
// The screen as the game sees it: the portrait layout, whatever the window's size (the
// window letterboxes it).

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Screen {
public:
    static int Width() { return static_cast<int>(Renderer::LayoutWidth); }
    static int Height() { return static_cast<int>(Renderer::LayoutHeight); }
    // The area free of notches and rounded corners, from the bottom left: all of it here.
    static Vec2 SafeAreaMin() { return {0, 0}; }
    static Vec2 SafeAreaMax() { return {Renderer::LayoutWidth, Renderer::LayoutHeight}; }
};

}  // namespace engine
