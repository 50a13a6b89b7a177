#include "engine/physics/BoxTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

Bounds Bounds::Union(const Bounds& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)}};
}

std::uint64_t BoxTrigger::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

Bounds BoxTrigger::WorldBounds() const {
    // The box's centre and its three edges, transformed: the world extent along each axis is
    // the sum of the edges' reach along it, the same box as the eight corners give.
    Matrix4 world = gameObject().transform().LocalToWorld();
    Vec3 middle = world.MultiplyPoint(center);
    Vec3 half = size * 0.5f;
    Vec3 reach;
    for (Vec3 edge : {Vec3{half.x, 0, 0}, Vec3{0, half.y, 0}, Vec3{0, 0, half.z}}) {
        Vec3 along = world.MultiplyVector(edge);
        reach = {reach.x + std::abs(along.x), reach.y + std::abs(along.y), reach.z + std::abs(along.z)};
    }
    return {middle - reach, middle + reach};
}

void BoxTrigger::OnEnable() {
    hasStepped = false;
    TriggerWorld::Of(gameObject().GetEngine()).Add(*this);
}

void BoxTrigger::OnDisable() {
    TriggerWorld::Of(gameObject().GetEngine()).Remove(*this);
}

}  // namespace engine
