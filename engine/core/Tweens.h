#pragma once
// Tweens over a duration, advanced at frame step 7. A tween's target is what it
// animates (a component for colour or opacity, the object for its transform): it ends
// when the target is destroyed, and Kill(target) stops every tween running on it.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"

namespace engine {

class Trackable;
class Transform;

struct TweenOptions {
    bool ignoreTimeScale = false;      // run on real time (keeps going at time scale 0)
    std::function<void()> onComplete;  // after the last apply(1); not run when killed
};

class Tweens {
public:
    Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    // apply(t) runs every frame with t rising linearly from 0 to 1 over `duration`
    // seconds, starting with the next frame; a duration <= 0 applies 1 at once then.
    Subscription Start(const Trackable& target, double duration, std::function<void(float)> apply,
                       TweenOptions options = {});
    // Stops every tween on the target without completing it; returns how many.
    int Kill(const Trackable& target);
    void Run(const Time& time);
    // Sets the time sample new tweens count from.
    void SetNow(const Time& time) { now = time; }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry;

    Time now;
    std::vector<std::unique_ptr<Entry>> entries;
};

// ---- Helpers on the current engine.

// Scales the transform from its current local scale to `to`; the target is its object.
Subscription TweenScale(Transform& transform, Vec3 to, double duration, TweenOptions options = {});
// Stops any tween running on the target.
int KillTweens(const Trackable& target);

}  // namespace engine
