#pragma once
// The life bar's material offset "_node_783": y = 0.4 shows the bar full; each miss moves it
// up by one step. The bar's image shows the same state as a fill whose length is the share
// of the life it was filled with that is left, so it empties visibly for any starting life.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LifeShader : public engine::Component {
public:
    static constexpr float Full = 0.4f;  // offset y of a full bar
    static constexpr float StepPerMiss = 0.006666667f;

    engine::Vec2 Offset() const { return offset; }
    void SetOffset(engine::Vec2 value);
    // A full bar for this much life.
    void Fill(int life);

private:
    engine::Vec2 offset{0, Full};  // the texture offset "_node_783"
    int lifeWhenFull = 150;        // misses from full to empty
};
