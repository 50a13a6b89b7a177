/*
 * Connects a component to its object's engine: timers and routines are passed on with this
 * component as their owner, and a change of the enabled flag becomes an Activate or Deactivate
 * call. The forwarding calls use the owner unchecked, so the component must already be attached to
 * an object.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Otherwise only the flag changes; Engine::Activate reads it when the object wakes.
    if (!owner || owner->building || !owner->ActiveInHierarchy()) return;
    if (value)
        owner->engine.Activate(*this);
    else
        owner->engine.Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy();
}

Subscription Component::After(double seconds, std::function<void()> action, bool ignoreTimeScale) {
    return owner->engine.GetTimers().After(seconds, std::move(action), ignoreTimeScale, this);
}

Subscription Component::Every(double interval, std::function<void()> action, bool ignoreTimeScale) {
    return owner->engine.GetTimers().Every(interval, std::move(action), ignoreTimeScale, this);
}

Subscription Component::EveryFrame(std::function<void()> action) {
    return owner->engine.GetTimers().EveryFrame(std::move(action), this);
}

void Component::Own(Subscription subscription) {
    // Clearing out ended subscriptions on each add keeps the list from growing with every timer
    // that has run out.
    std::erase_if(owned, [](const Subscription& held) { return !held.IsActive(); });
    owned.push_back(std::move(subscription));
}

Subscription Component::StartRoutine(Routine routine) {
    return owner->engine.GetRoutines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    owner->engine.GetRoutines().StopAll(*this);
}

}  // namespace engine
