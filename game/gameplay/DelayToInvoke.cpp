/*
 * Waits, then runs the action, which is taken by value so that it lives in the coroutine through
 * the wait.
 */
#include "game/gameplay/DelayToInvoke.h"

engine::Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, double delaySeconds) {
    co_await engine::WaitSeconds(delaySeconds);
    if (action) action();
}
