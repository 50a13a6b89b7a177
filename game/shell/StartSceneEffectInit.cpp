/*
 * Starts three separate routines in the same call, each waiting out its own delay before one
 * action, so the delays overlap and do not add up.
 */
#include "game/shell/StartSceneEffectInit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/SkeletonAnimation.h"

void StartSceneEffectInit::Start() {
    // Handles, not pointers: the routines may outlive what they act on.
    engine::Weak<engine::GameObject> root(SDKManager);
    StartRoutine(EffectInit(
        [root] {
            if (engine::GameObject* object = root.Get()) object->SetActive(true);
        },
        ToolkitSeconds));
    engine::Weak<engine::AudioSource> music(bgm);
    StartRoutine(EffectInit(
        [music] {
            if (engine::AudioSource* source = music.Get()) source->Play();
        },
        MusicSeconds));
    std::vector<engine::Weak<engine::SkeletonAnimation>> animations;
    // A null object becomes an empty handle, which the check in the routine skips.
    for (engine::GameObject* object : AnimArr)
        animations.emplace_back(object ? object->GetComponent<engine::SkeletonAnimation>() : nullptr);
    StartRoutine(EffectInit(
        [animations] {
            for (const auto& animation : animations)
                if (engine::SkeletonAnimation* skeleton = animation.Get()) skeleton->SetEnabled(true);
        },
        AnimationSeconds));
}

// Both parameters are taken by value: the coroutine keeps its own copy of the action, which is
// still needed after Start has returned.
engine::Routine StartSceneEffectInit::EffectInit(std::function<void()> action, double delay) {
    co_await engine::WaitSeconds(delay);
    action();
}
