#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Weak.h"

namespace engine {

struct RoutineScheduler::Slot {
    const Trackable* ownerKey = nullptr;  // identity for StopAll
    Weak<const Trackable> owner;
    Routine routine;
    std::shared_ptr<SubscriptionState> state = std::make_shared<SubscriptionState>();
    bool running = false;  // inside resume(): its frame must not be destroyed yet
};

namespace {

bool IsReady(const RoutineWait& wait, const Time& time) {
    if (time.frameCount <= wait.sinceFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            return time.time >= wait.until;
        case RoutineWait::Kind::RealTime:
            return time.unscaledTime >= wait.until;
        case RoutineWait::Kind::Predicate:
            return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::Child:
            return false;
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    // Frames may hold handles into the engine; destroy them before anything else goes.
    auto dying = std::move(slots);
    // The member list is already empty, so a frame's destructors that call back in do not walk a
    // list being torn down.
    dying.clear();
}

Subscription RoutineScheduler::Start(const Trackable& owner, Routine routine) {
    if (routine.IsDone()) return {};
    auto slot = std::make_unique<Slot>();
    slot->ownerKey = &owner;
    slot->owner = &owner;
    slot->routine = std::move(routine);
    Slot& started = *slot;
    // Taken before the first resume, because a routine that ends at once may have its slot erased
    // inside Resume.
    Subscription subscription(started.state);
    slots.push_back(std::move(slot));
    Resume(started, started.routine.handle);
    return subscription;
}

void RoutineScheduler::Resume(Slot& slot, Routine::Handle leaf) {
    slot.running = true;
    ++runDepth;
    leaf.resume();
    --runDepth;
    slot.running = false;
    if (slot.routine.IsDone()) slot.state->active = false;
    // Stopped or finished: destroy the frame (and its children) now; its slot goes later.
    if (!slot.state->active) {
        slot.routine = Routine();
        ++deadSlots;
    }
    CompactWhenMostlyDead();
}

void RoutineScheduler::StopAll(const Trackable& owner) {
    ++runDepth;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = *slots[i];
        if (slot.ownerKey != &owner || !slot.state->active) continue;
        slot.state->active = false;
        if (!slot.running) slot.routine = Routine();
        ++deadSlots;
    }
    --runDepth;
    CompactWhenMostlyDead();
}

void RoutineScheduler::Run(const Time& time) {
    ++runDepth;
    // Routines started by resumed ones ran up to their first wait already.
    const std::size_t count = slots.size();
    // Indexes rather than iterators, since a resumed routine may start another and reallocate the
    // vector.
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = *slots[i];
        if (slot.running) continue;
        if (slot.state->active && !slot.owner) slot.state->active = false;
        if (!slot.state->active) {
            slot.routine = Routine();
            continue;
        }
        // Only the innermost child has a wait that can come due, so the walk goes down from the
        // root.
        Routine::Handle leaf = slot.routine.handle;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (!IsReady(leaf.promise().wait, time)) continue;
        leaf.promise().wait = {};
        Resume(slot, leaf);
    }
    --runDepth;
    Compact();
}

std::size_t RoutineScheduler::Count() const {
    return std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->state->active; });
}

void RoutineScheduler::CompactWhenMostlyDead() {
    // Compacting costs the whole list: doing it only once half of it is dead keeps starting or
    // stopping n routines linear. Run compacts every frame anyway.
    if (2 * deadSlots >= slots.size()) Compact();
}

void RoutineScheduler::Compact() {
    if (runDepth > 0) return;
    deadSlots = 0;
    std::vector<std::unique_ptr<Slot>> kept, dead;
    for (auto& slot : slots)
        (!slot->state->active && !slot->running ? dead : kept).push_back(std::move(slot));
    slots = std::move(kept);
    // A dying frame's locals may call back in; keep them from compacting meanwhile.
    ++runDepth;
    dead.clear();
    --runDepth;
}

}  // namespace engine
