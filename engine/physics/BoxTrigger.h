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
};

class BoxTrigger : public Component {
public:
    Vec3 center;         // box centre in local space
    Vec3 size{1, 1, 1};  // box edges in local space (scaled by the transform)

    // The world box that holds the transformed local box.
    Bounds WorldBounds() const;
    // Unique for the life of the process; orders overlap pairs.
    std::uint64_t Id() const { return id; }

    void OnEnable() override;
    // Leaving the world ends its overlaps without exit events.
    void OnDisable() override;

private:
    std::uint64_t id = NextId();
    static std::uint64_t NextId();
};

}  // namespace engine
