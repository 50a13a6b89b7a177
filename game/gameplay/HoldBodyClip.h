#pragma once
// Draws a hold body only where the lane is: the part that has passed the judgement line is
// cut off, so a held body never lies over the keys, and so is the part still beyond the
// track's far end, with the tail, so a long hold does not stand out above the track before
// it comes in. The body's volume stays whole.

#include "engine/core/Component.h"
#include "game/play/LaneRules.h"

class HoldBodyClip : public engine::Component {
public:
    float farZ = play::LaneRules::SpawnZ;  // local z of the track's far end

    void Update() override;
};
