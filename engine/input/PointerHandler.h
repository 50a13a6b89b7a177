#pragma once
// How an engine component on a UI object tells the router which pointer events it takes.
// The router gives an event to the object hit and, when nothing there takes it, to the
// nearest parent with a component that takes it. Components without this interface (game
// components) take every event of the object they sit on, but none from its children.

#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"

namespace engine {

enum class PointerKind { Down, Up, Exit, Click, BeginDrag, Drag, EndDrag, Scroll };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPointer(PointerKind kind) const = 0;
    // Mouse wheel over the object; amount in layout units, positive y scrolls content up.
    virtual void OnScroll(const PointerEvent&, Vec2) {}
};

}  // namespace engine
