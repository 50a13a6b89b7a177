/*
 * Each fade reads its starting value once, when called, and gives the engine's tweens a function
 * that writes the blend of start and target. The component is passed to Start as the tween's
 * target and is also captured by reference.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Subscription FadeAlpha(Graphic& graphic, float to, double duration, TweenOptions options) {
    // Kept fixed for the whole fade; reading the changing alpha at each step would compound. From
    // 1 to 0, t 0.25 gives 0.75.
    const float from = graphic.color.a;
    return Engine::Current().GetTweens().Start(
        graphic, duration, [&graphic, from, to](float t) { graphic.color.a = from + (to - from) * t; },
        std::move(options));
}

Subscription FadeAlpha(CanvasGroup& group, float to, double duration, TweenOptions options) {
    const float from = group.alpha;
    return Engine::Current().GetTweens().Start(
        group, duration, [&group, from, to](float t) { group.alpha = from + (to - from) * t; },
        std::move(options));
}

Subscription FadeColour(Graphic& graphic, Color to, double duration, TweenOptions options) {
    const Color from = graphic.color;
    return Engine::Current().GetTweens().Start(
        graphic, duration, [&graphic, from, to](float t) { graphic.color = Lerp(from, to, t); },
        std::move(options));
}

}  // namespace engine
