#pragma once
// A trigger volume: a box in its object's local space. While active and enabled it takes
// part in its engine's TriggerWorld, which reports overlaps with other boxes as
// OnTriggerEnter/OnTriggerExit on every component of both objects.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min;  // lowest corner
    Vec3 max;  // highest corner

    // Touching faces do not count: a box that just reaches another is not inside it.
    bool Overlaps(const Bounds& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y &&
               min.z < other.max.z && other.min.z < max.z;
    }
    // The box that holds both.
    Bounds Union(const Bounds& other) const;
};

class BoxTrigger : public Component {
public:
    Vec3 center;              // box centre in local space
    Vec3 size{1, 1, 1};       // box edges in local space (scaled by the transform)
    bool continuous = false;  // tested along its motion since the last step, so a fast box
                              // that passes through a volume in one step enters and leaves it

    // The world box that holds the transformed local box.
    Bounds WorldBounds() const;
    // The box was put somewhere without travelling there (a pooled object reused): the next
    // step tests it where it is, not along the way from where the last step saw it.
    void RestartSweep() { hasStepped = false; }
    // Unique for the life of the process; orders overlap pairs.
    std::uint64_t Id() const { return id; }

    void OnEnable() override;
    // Leaving the world ends its overlaps without exit events.
    void OnDisable() override;

private:
    friend class TriggerWorld;
    std::uint64_t id = NextId();
    static std::uint64_t NextId();
    Bounds stepped;           // world box at the last step
    bool hasStepped = false;  // there was a last step since it joined
};

}  // namespace engine
