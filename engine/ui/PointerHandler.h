#pragma once
// How an engine component on a UI object tells the router which pointer events it takes.
// Components without this interface (game components) take every event of the object hit
// that they sit on, none from its children. Down, up, exit and click go to the object hit
// when something there takes them, else to the nearest parent with a component taking
// them. Drags and the wheel go to the nearest object, the hit one or a parent, with a component taking
// them through this interface (a scroll list, a slider), else to the object hit.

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
