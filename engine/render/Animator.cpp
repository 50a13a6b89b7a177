/*
 * Runs one named state at a time on a clock: Play rewinds it, Advance moves it on, and reaching
 * the duration stops it and sends the end notifications.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::AddState(std::string name, float duration, std::function<void()> endEvent) {
    states[std::move(name)] = State{std::max(duration, 0.0f), std::move(endEvent)};
}

void Animator::Play(std::string_view state) {
    if (!states.contains(state)) {
        LogError("animator on \"" + gameObject().Name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    current = std::string(state);
    time = 0;
    playing = true;
}

float Animator::NormalizedTime() const {
    auto found = states.find(current);
    if (found == states.end()) return 0;
    // A state of zero length reads as finished at once, which also avoids a division by zero.
    return found->second.duration > 0 ? std::min(time / found->second.duration, 1.0f) : 1;
}

void Animator::Advance(float seconds) {
    if (!playing) return;
    time += seconds;
    auto found = states.find(current);
    if (found == states.end() || time < found->second.duration) return;
    // Cleared before the callbacks, so a Play made by the end event stays in effect; the name is
    // copied because such a Play overwrites current.
    playing = false;
    const std::string ended = current;
    // Copied: the event may replace the states.
    const std::function<void()> event = found->second.endEvent;
    if (event) event();
    stateEnded.Invoke(ended);
}

}  // namespace engine
