/*
 * Suspends and continues routines by recording in each promise what it waits for. The scheduler
 * follows the child handles to the innermost routine and resumes it once its wait is ready. A
 * child's start and end pass control directly between the two coroutines, without waiting for a
 * frame.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Starts a wait on the frame's time sample.
RoutineWait& BeginWait(Routine::Handle routine, RoutineWait::Kind kind) {
    RoutineWait& wait = routine.promise().wait;
    wait = {};
    wait.kind = kind;
    wait.sinceFrame = Engine::Current().GetTime().frameCount;
    return wait;
}

// The frame's game or real time.
double ClockNow(RoutineWait::Kind clock) {
    const Time& time = Engine::Current().GetTime();
    return clock == RoutineWait::Kind::RealTime ? time.unscaledTime : time.time;
}

}  // namespace

// A routine without a parent returns control to whoever resumed it. Otherwise the child link is
// cleared first, so the scheduler does not descend into a finished routine, and the parent
// continues in the same step.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Handle parent = finished.promise().parent;
    if (!parent) return std::noop_coroutine();
    parent.promise().child = {};
    parent.promise().wait = {};
    return parent;
}

// Returning from here leads to the final suspend, so a parent continues as if the child had ended
// normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        LogError(std::string("routine ended by an exception: ") + error.what());
    } catch (...) {
        LogError("routine ended by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// The child was created suspended; returning its handle starts it now. A Child wait is never ready
// by itself, so only the child's end resumes the parent.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle.promise().parent = parent;
    parent.promise().child = handle;
    parent.promise().wait = {};
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    return handle;
}

template <RoutineWait::Kind Clock>
void TimedWait<Clock>::await_suspend(Routine::Handle routine) {
    // Begun at time 10.0 with 1 second, until is 11.0; resumed in a frame at 11.02, await_resume
    // yields 0.02.
    until = ClockNow(Clock) + seconds;
    BeginWait(routine, Clock).until = until;
}

template <RoutineWait::Kind Clock>
double TimedWait<Clock>::await_resume() const {
    return ClockNow(Clock) - until;
}

// The members are defined in this source file, so each clock used elsewhere needs its
// instantiation here.
template class TimedWait<RoutineWait::Kind::GameTime>;
template class TimedWait<RoutineWait::Kind::RealTime>;

void NextFrame::await_suspend(Routine::Handle routine) {
    BeginWait(routine, RoutineWait::Kind::Frame);
}

// The condition is first tried in the next frame, even if it already holds.
void WaitUntil::await_suspend(Routine::Handle routine) {
    BeginWait(routine, RoutineWait::Kind::Predicate).predicate = condition;
}

}  // namespace engine
