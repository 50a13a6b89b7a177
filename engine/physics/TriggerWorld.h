#pragma once
// The overlaps between the trigger volumes of one engine, recomputed at the frame's
// trigger step (after motion). New overlaps raise OnTriggerEnter, ended ones
// OnTriggerExit, on every component of both objects; a continuous volume that passed
// right through another since the last step raises both, enter first. A volume that is
// destroyed or disabled leaves silently: its overlaps end without an exit event.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"

namespace engine {

class BoxTrigger;
class Engine;

class TriggerWorld {
public:
    // The world of this engine; made on first use, with its frame hook.
    static TriggerWorld& Of(Engine& engine);

    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;
    ~TriggerWorld();

    void Add(BoxTrigger& trigger);
    void Remove(BoxTrigger& trigger);

    // Recomputes every overlap and sends the enter and exit events.
    void Step();
    std::size_t VolumeCount() const { return volumes.size(); }
    std::size_t OverlapCount() const { return overlaps.size(); }

private:
    explicit TriggerWorld(Engine& engine);
    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // ids, lower first

    Subscription hook;
    std::vector<Weak<BoxTrigger>> volumes;
    std::vector<Pair> overlaps;  // sorted
};

}  // namespace engine
