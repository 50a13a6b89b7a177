/*
 * Runs timed animations by calling a function with a progress value once per frame until it
 * reaches 1. Start queues an entry and Run advances it. Completion, Kill and the loss of the
 * target just clear the entry's active flag, and the erasing waits for the end of Run, so
 * callbacks may start or kill tweens while the list is being walked.
 */
#include "engine/core/Tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

struct Tweens::Entry {
    const Trackable* target = nullptr;  // identity for Kill
    // Weak, so a running tween does not keep its target alive.
    std::weak_ptr<const void> targetToken;
    double duration = 0;
    double elapsed = 0;
    std::function<void(float)> apply;
    TweenOptions options;
    std::shared_ptr<SubscriptionState> state = std::make_shared<SubscriptionState>();
    std::uint64_t sinceFrame = 0;  // frame it was made in; advances from the next one
};

Tweens::Tweens() = default;
// Defined here because destroying the entries needs the complete Entry type, which the header only
// declares.
Tweens::~Tweens() = default;

Subscription Tweens::Start(const Trackable& target, double duration, std::function<void(float)> apply,
                           TweenOptions options) {
    auto entry = std::make_unique<Entry>();
    entry->target = &target;
    entry->targetToken = target.Token();
    entry->duration = duration;
    entry->apply = std::move(apply);
    entry->options = std::move(options);
    entry->sinceFrame = now.frameCount;
    Subscription subscription(entry->state);
    entries.push_back(std::move(entry));
    return subscription;
}

int Tweens::Kill(const Trackable& target) {
    int killed = 0;
    for (auto& entry : entries) {
        // The expired check matters because a new object can reuse the address of a destroyed one;
        // without it, old tweens would be counted as its own.
        if (entry->target != &target || entry->targetToken.expired() || !entry->state->active) continue;
        entry->state->active = false;
        ++killed;
    }
    return killed;
}

void Tweens::Run(const Time& time) {
    now = time;
    // Tweens started by a callback land past this count and are not visited in this pass. The
    // reference below survives such growth because each entry has its own heap allocation.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        if (!entry.state->active) continue;
        if (entry.targetToken.expired()) {
            entry.state->active = false;
            continue;
        }
        if (time.frameCount <= entry.sinceFrame) continue;
        entry.elapsed += entry.options.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        // With a duration of 0.5, an elapsed 0.2 gives 0.4 and an elapsed 0.6 is capped at 1, so
        // the last step lands exactly on the end value. The first branch also avoids dividing by
        // zero.
        const float t =
            entry.duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, entry.elapsed / entry.duration));
        if (entry.apply) entry.apply(t);
        // apply may have killed it (or its target); then it does not complete.
        if (t < 1.0f || !entry.state->active) continue;
        // Cleared before the callback runs, so a Kill from inside onComplete does not count this
        // finished tween.
        entry.state->active = false;
        if (auto onComplete = std::move(entry.options.onComplete)) onComplete();
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->state->active; });
}

Subscription TweenScale(Transform& transform, Vec3 to, double duration, TweenOptions options) {
    const Vec3 from = transform.localScale;
    Transform* target = &transform;  // lives as long as its object, the tween's target
    return Engine::Current().GetTweens().Start(
        transform.gameObject(), duration,
        [target, from, to](float t) { target->localScale = Lerp(from, to, t); }, std::move(options));
}

int KillTweens(const Trackable& target) {
    return Engine::Current().GetTweens().Kill(target);
}

}  // namespace engine
