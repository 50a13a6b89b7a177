#pragma once
// The cross-promotion cells as scenes place them: an icon cell (a GIF under a still icon)
// and a banner (the picture, "title", "Info", "touchArea" and an icon cell).

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace PromoCells {

// A square cell of `side` units with "mask/Gif" and "mask/Image"; a tap opens its store page.
engine::GameObject& Icon(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 position, float side, bool isDefault = false);
// A banner of `size` units with an icon cell at its left.
engine::GameObject& Banner(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);

}  // namespace PromoCells
