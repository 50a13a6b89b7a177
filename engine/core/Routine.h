#pragma once
// A resumable routine: a C++20 coroutine returning Routine, started on a component
// (Component::StartRoutine) and resumed by the engine at frame step 4.
//
//   Routine Countdown() {
//       for (int i = 10; i >= 0; --i) { Show(i); co_await WaitSeconds(1); }
//   }
//
// Every wait resumes no earlier than the next frame's routine step. Awaiting another
// Routine runs it as a child at once; the parent continues when it ends, and stopping
// the parent destroys the child too.
//
// Name a braced temporary before awaiting what it builds: GCC 12 destroys a braced
// temporary inside a co_await expression twice (`co_await Send({...})` frees twice).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutines.h"

namespace engine {

// What a suspended routine waits for; checked by the scheduler every frame.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Predicate, Child };

    Kind kind = Kind::None;
    std::uint64_t sinceFrame = 0;     // frame the wait began; never ready in it
    double until = 0;                 // GameTime/RealTime: the time to reach
    std::function<bool()> predicate;  // Predicate: ready when true
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;   // a routine this one awaits
        Handle parent;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A throwing routine is logged and ends.
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Finished, or never had a body.
    bool IsDone() const { return !handle || handle.done(); }

    // ---- Awaiting a routine from a routine runs it as a child.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

// ---- Awaiters. Game and real time come from the frame's time sample.

// Waits seconds on one of the frame's clocks (GameTime or RealTime); co_await yields how
// far it overshot.
template <RoutineWait::Kind Clock>
class TimedWait {
public:
    explicit TimedWait(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    double await_resume() const;

private:
    double seconds;
    double until = 0;
};

// Waits this many seconds of game time.
using WaitSeconds = TimedWait<RoutineWait::Kind::GameTime>;
// Waits real seconds, running on while the time scale is 0.
using WaitRealSeconds = TimedWait<RoutineWait::Kind::RealTime>;

// Resumes at the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

// Resumes at the first frame's routine step where the condition holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition;
};

}  // namespace engine
