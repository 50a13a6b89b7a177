#pragma once
// Moves its object along local z from `from` to `to` over `period` seconds, over and over.

#include "engine/core/Component.h"

class DemoMover : public engine::Component {
public:
    float from = 50;   // z at the start of a pass
    float to = 0;      // z at the end of a pass
    float period = 3;  // seconds per pass

    void Update() override;
};
