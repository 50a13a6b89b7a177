/*
 * Feeds the pose callback once a frame from the skeleton or, without one, from the animator, and
 * supplies the easing helpers for such poses.
 */
#include "game/scenes/AnimationPose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/SkeletonAnimation.h"

void AnimationPose::Update() {
    if (!pose) return;
    if (auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>()) {
        auto entry = skeleton->GetCurrent(track);
        if (!entry || entry->time < 0) return pose({}, 0);
        // An entry without a duration counts as finished, which also avoids dividing by zero.
        float run = entry->duration > 0 ? entry->time / entry->duration : 1;
        // Keeps only the part within the current round: 2.25 becomes 0.25.
        if (entry->loop) run -= std::floor(run);
        return pose(entry->animation, std::clamp(run, 0.0f, 1.0f));
    }
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        return pose(animator->CurrentState(), animator->NormalizedTime());
    }
    pose({}, 0);
}

namespace PoseCurves {

float Phase(float progress, float from, float to) {
    // An empty or reversed range becomes a step at `to`.
    if (to <= from) return progress >= to ? 1.0f : 0.0f;
    float t = std::clamp((progress - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Mix(float a, float b, float t) {
    // t is not limited here: Mix(10, 20, 1.5) gives 25.
    return a + (b - a) * t;
}

}  // namespace PoseCurves
