#pragma once
// Draws a hold body only up to the judgement line: the part that has passed it is cut
// off, so a held body never lies over the keys. The body's volume stays whole.

#include "engine/core/Component.h"

class HoldBodyClip : public engine::Component {
public:
    void Update() override;
};
