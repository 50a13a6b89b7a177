#pragma once
// Runs the routines of all components: starts them, resumes those whose wait is over
// (frame step 4), and destroys the frames of stopped ones.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"

namespace engine {

class Trackable;

class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait; it ends with the owner.
    Subscription Start(const Trackable& owner, Routine routine);
    // Destroys the frames of every routine of this owner.
    void StopAll(const Trackable& owner);
    // Resumes every routine whose wait is over.
    void Run(const Time& time);
    std::size_t Count() const;

private:
    struct Slot;
    void Resume(Slot& slot, Routine::Handle leaf);
    void Compact();
    void CompactWhenMostlyDead();

    std::vector<std::unique_ptr<Slot>> slots;
    int runDepth = 0;           // Run in progress: slots are not erased
    std::size_t deadSlots = 0;  // slots known stopped since the last compaction
};

}  // namespace engine
