/*
 * Timers are entries in one list, measured against the latest time sample, which Run or SetNow
 * stores in now. Every and EveryFrame build on After and then change the kind of the entry it
 * appended. Run fires due entries in the order they were added and sweeps out inactive ones at the
 * end, so a cancelled timer stays in the list until then.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Weak.h"

namespace engine {

struct Timers::Entry {
    enum class Kind { Once, Interval, Frame };

    Kind kind = Kind::Once;
    std::function<void()> action;
    std::shared_ptr<SubscriptionState> state = std::make_shared<SubscriptionState>();
    // Tells a timer without an owner from one whose owner has died; the weak handle is empty in
    // both cases.
    bool owned = false;  // ends with `owner`
    Weak<const Trackable> owner;
    bool real = false;  // counts unscaled time
    double due = 0;     // clock value of the next firing
    double interval = 0;
    std::uint64_t sinceFrame = 0;  // frame it was made in; never fires in it
};

namespace {

double Clock(const Time& time, bool real) {
    return real ? time.unscaledTime : time.time;
}

}  // namespace

Timers::Timers() = default;
Timers::~Timers() = default;

Subscription Timers::After(double seconds, std::function<void()> action, bool ignoreTimeScale,
                           const Trackable* owner) {
    // A NaN due time would fail every comparison and the timer would never fire. A negative delay
    // is accepted and is simply due at the next frame's run.
    if (std::isnan(seconds)) {
        LogWarning("After: the delay is not a number; using 0");
        seconds = 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->action = std::move(action);
    entry->real = ignoreTimeScale;
    entry->due = Clock(now, ignoreTimeScale) + seconds;
    entry->owned = owner != nullptr;
    entry->owner = owner;
    return Add(std::move(entry));
}

Subscription Timers::Every(double interval, std::function<void()> action, bool ignoreTimeScale,
                           const Trackable* owner) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(interval > 0)) {
        LogWarning("Every: the interval must be positive, got " + std::to_string(interval) +
                   "; it runs every frame instead");
        return EveryFrame(std::move(action), owner);
    }
    Subscription subscription = After(interval, std::move(action), ignoreTimeScale, owner);
    // After has just appended the entry, so it is the last one. Its due time is already one
    // interval ahead, which makes the first call come after a full period.
    entries.back()->kind = Entry::Kind::Interval;
    entries.back()->interval = interval;
    return subscription;
}

Subscription Timers::EveryFrame(std::function<void()> action, const Trackable* owner) {
    // The zero delay and the clock choice have no effect, as the Frame kind never looks at the due
    // time.
    Subscription subscription = After(0, std::move(action), false, owner);
    entries.back()->kind = Entry::Kind::Frame;
    return subscription;
}

Subscription Timers::Add(std::unique_ptr<Entry> entry) {
    entry->sinceFrame = now.frameCount;
    Subscription subscription(entry->state);
    entries.push_back(std::move(entry));
    return subscription;
}

void Timers::Run(const Time& time) {
    now = time;
    // Timers made by the actions join the list but wait for the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives actions that add timers: the vector may reallocate, but each
        // entry is its own heap object.
        Entry& entry = *entries[i];
        if (!entry.state->active) continue;
        if (entry.owned && !entry.owner) {
            entry.state->active = false;
            continue;
        }
        if (time.frameCount <= entry.sinceFrame) continue;
        const double clock = Clock(time, entry.real);
        switch (entry.kind) {
            case Entry::Kind::Frame:
                entry.action();
                break;
            case Entry::Kind::Once:
                if (clock >= entry.due) {
                    // Cleared before the call, so the action already sees its own subscription as
                    // inactive.
                    entry.state->active = false;
                    // Moved to a local so that its captures are released right after the call, not
                    // at the final sweep.
                    auto action = std::move(entry.action);
                    action();
                }
                break;
            case Entry::Kind::Interval:
                // One call per period elapsed; the overshoot stays in `due`.
                while (entry.state->active && clock >= entry.due) {
                    // With interval 0.5, due 10.0 and the clock at 11.2, the action runs three
                    // times and due ends at 11.5. The loop retests the active flag, so an action
                    // that disposes its timer stops the remaining calls.
                    entry.due += entry.interval;
                    entry.action();
                }
                break;
        }
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->state->active; });
}

}  // namespace engine
