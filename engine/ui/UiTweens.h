#pragma once
// Fades over the core tweens: from the current value to `to` over `duration` seconds of
// game time. KillTweens(target) stops any of them running on that target.

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/core/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;

Subscription FadeAlpha(Graphic& graphic, float to, double duration, TweenOptions options = {});
Subscription FadeAlpha(CanvasGroup& group, float to, double duration, TweenOptions options = {});
Subscription FadeColour(Graphic& graphic, Color to, double duration, TweenOptions options = {});

}  // namespace engine
