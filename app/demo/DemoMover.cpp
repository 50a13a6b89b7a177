/*
 * Derives z from the engine's clock alone, keeping no progress: with the defaults, 1.5 seconds is
 * phase 0.5 and z 25.
 */
#include "app/demo/DemoMover.h"

#include <cmath>

#include "engine/core/Engine.h"

void DemoMover::Update() {
    const double time = gameObject().GetEngine().GetTime().time;
    const float phase = static_cast<float>(std::fmod(time, static_cast<double>(period)) / period);
    transform().localPosition.z = from + (to - from) * phase;
}
