#include "game/gameplay/LifeShader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LifeShader::SetOffset(engine::Vec2 value) {
    offset = value;
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->fillAmount = std::clamp(1 - (offset.y - Full) / (1 - Full), 0.0f, 1.0f);
    }
}
