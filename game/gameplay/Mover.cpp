#include "game/gameplay/Mover.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/NoteManager.h"

float Mover::TargetZ(float timeOffset, double trackTime, float depth) {
    // The bracket in double, then float: the note's time is float, the clock double.
    auto travel = static_cast<float>((timeOffset - trackTime) * LaneSpeed + LineZ);
    return depth * 0.5f + travel;
}

float Mover::StepTowards(float z, float target, float reach) {
    float gap = target - z;
    if (std::abs(gap) <= reach) return target;
    return z + (gap > 0 ? reach : -reach);
}

float Mover::ZAt(double trackTime) const {
    const engine::Transform& placement = transform();
    float z = placement.localPosition.z;
    if (!canMove || trackTime <= movedAt) return z;
    auto reach = static_cast<float>((trackTime - movedAt) * moveSpeed);
    return StepTowards(z, TargetZ(timeOffset, trackTime, placement.localScale.z), reach);
}

void Mover::Update() {
    if (!canMove || !NoteManager::instance) return;
    engine::Transform& placement = transform();
    engine::Vec3 from = placement.localPosition;
    movedAt = NoteManager::instance->GetTrackTime();
    engine::Vec3 target{0, from.y, TargetZ(timeOffset, movedAt, placement.localScale.z)};
    engine::Vec3 gap = target - from;
    float distance = gap.Length();
    auto step = static_cast<float>(gameObject().GetEngine().GetTime().deltaTime) * moveSpeed;
    placement.localPosition = distance <= step || distance == 0 ? target : from + gap * (step / distance);
}
