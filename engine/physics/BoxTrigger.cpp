#include "engine/physics/BoxTrigger.h"

#include <algorithm>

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
    Matrix4 world = gameObject().transform().LocalToWorld();
    Vec3 half = size * 0.5f;
    Bounds box{world.MultiplyPoint(center), world.MultiplyPoint(center)};
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 local{center.x + ((corner & 1) ? half.x : -half.x), center.y + ((corner & 2) ? half.y : -half.y),
                   center.z + ((corner & 4) ? half.z : -half.z)};
        Vec3 p = world.MultiplyPoint(local);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

void BoxTrigger::OnEnable() {
    hasStepped = false;
    TriggerWorld::Of(gameObject().GetEngine()).Add(*this);
}

void BoxTrigger::OnDisable() {
    TriggerWorld::Of(gameObject().GetEngine()).Remove(*this);
}

}  // namespace engine
