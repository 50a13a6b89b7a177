#pragma once
// One-shot timers, repeating intervals and per-frame streams, run at frame step 4.
// A timer never fires in the frame it was made. An interval carries its overshoot to
// the next period, so it does not drift, and fires once per period elapsed.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Time.h"

namespace engine {

class Trackable;

class Timers {
public:
    Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    ~Timers();

    // `owner`, when given, ends the timer when it is destroyed.
    Subscription After(double seconds, std::function<void()> action, bool ignoreTimeScale = false,
                       const Trackable* owner = nullptr);
    Subscription Every(double interval, std::function<void()> action, bool ignoreTimeScale = false,
                       const Trackable* owner = nullptr);
    Subscription EveryFrame(std::function<void()> action, const Trackable* owner = nullptr);

    // Fires what is due at this time sample.
    void Run(const Time& time);
    // Sets the time sample new timers count from.
    void SetNow(const Time& time) { now = time; }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry;
    Subscription Add(std::unique_ptr<Entry> entry);

    Time now;
    std::vector<std::unique_ptr<Entry>> entries;
};

}  // namespace engine
