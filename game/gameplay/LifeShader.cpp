/*
 * Keeps the offset and derives the image's fill from it, counting the steps above Full as misses
 * against the life the bar was filled for.
 */
#include "game/gameplay/LifeShader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LifeShader::SetOffset(engine::Vec2 value) {
    offset = value;
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        // With a full life of 150 and y at 0.6, the rise of 0.2 is 30 steps, so the fill is 1 -
        // 30/150 = 0.8.
        const float misses = (offset.y - Full) / StepPerMiss;
        image->fillAmount = std::clamp(1 - misses / static_cast<float>(lifeWhenFull), 0.0f, 1.0f);
    }
}

void LifeShader::Fill(int life) {
    // At least 1, since SetOffset divides by it; it is set first because the call below already
    // uses it.
    lifeWhenFull = std::max(life, 1);
    SetOffset({0, Full});
}
