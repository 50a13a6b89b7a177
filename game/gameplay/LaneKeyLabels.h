#pragma once
// The captions on a lane's key pad: its hold key, and its flick key below; shown again
// whenever the key table changes (a rebinding from the pause layer shows at once).

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Text;
}

class LaneKeyLabels : public engine::Component {
public:
    int lane = 1;
    engine::Weak<engine::Text> hold;
    engine::Weak<engine::Text> flick;

    void Update() override;

private:
    int shown = -1;  // the table's change count last shown
};
