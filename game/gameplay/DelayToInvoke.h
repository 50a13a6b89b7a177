#pragma once
// A delayed call as a routine: started on a component, it waits game time and then runs
// the action, unless the component has gone by then (its routines go with it).

#include <functional>

#include "engine/core/Routine.h"

class DelayToInvoke {
public:
    DelayToInvoke() = delete;

    static engine::Routine DelayToInvokeDo(std::function<void()> action, double delaySeconds);
};
