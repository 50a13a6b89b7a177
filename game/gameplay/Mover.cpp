#include "game/gameplay/Mover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/NoteManager.h"

float Mover::TargetZ(float timeOffset, double trackTime, float depth) {
    // The bracket in double, then float: the note's time is float, the clock double.
    auto travel = static_cast<float>((timeOffset - trackTime) * LaneSpeed + LineZ);
    return depth * 0.5f + travel;
}

void Mover::Update() {
    if (!canMove || !NoteManager::instance) return;
    engine::Transform& placement = transform();
    engine::Vec3 from = placement.localPosition;
    engine::Vec3 target{0, from.y,
                        TargetZ(timeOffset, NoteManager::instance->GetTrackTime(), placement.localScale.z)};
    engine::Vec3 gap = target - from;
    float distance = gap.Length();
    auto step = static_cast<float>(gameObject().GetEngine().GetTime().deltaTime) * moveSpeed;
    placement.localPosition = distance <= step || distance == 0 ? target : from + gap * (step / distance);
}
