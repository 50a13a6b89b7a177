#pragma once
// A disposable registration: a timer, a frame hook, a routine, a tween. Move-only.
// Destroying a Subscription does NOT dispose it (a fire-and-forget timer keeps running);
// use the Component-owned variants, or Component::Own, to tie it to a component.

#include <memory>

namespace engine {

// Shared between a subscription and the entry it controls; the publisher clears
// `active` when the entry finishes, Dispose clears it to cancel.
struct SubscriptionState {
    bool active = true;
};

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<SubscriptionState> state) : state(std::move(state)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&&) noexcept = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Stops it; harmless when already finished or empty.
    void Dispose() {
        if (state) state->active = false;
        state.reset();
    }
    // Still scheduled or running.
    bool IsActive() const { return state && state->active; }

private:
    std::shared_ptr<SubscriptionState> state;
};

}  // namespace engine
