#pragma once
// One opacity for an object and everything below it. A group at opacity 0 hides its subtree
// from pointers too, so a faded-out overlay never swallows taps.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class CanvasGroup : public Component, public PointerHandler {
public:
    float alpha = 1;  // 0 invisible to 1 opaque; multiplies the groups above

    bool TakesPointer(PointerKind) const override { return false; }
};

}  // namespace engine
