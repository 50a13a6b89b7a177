/*
 * Steps a note towards the place its lane rules give for the track time, at a limited speed.
 * Update moves the object and records the time in movedAt; ZAt works out a later place from that
 * pair without moving anything.
 */
#include "game/gameplay/Mover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayClock.h"

float Mover::ZAt(double trackTime) const {
    const engine::Transform& placement = transform();
    float z = placement.localPosition.z;
    // Times up to the last move give the present z, so a note is never traced backwards.
    if (!canMove || trackTime <= movedAt) return z;
    auto reach = static_cast<float>((trackTime - movedAt) * MoveSpeed());
    return play::LaneRules::StepTowards(z, TargetZ(trackTime, placement.localScale.z), reach);
}

void Mover::isCanMove(bool value) {
    canMove = value;
    for (auto* look : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        look->SetEnabled(value);
}

void Mover::Update() {
    if (!canMove || !clock) return;
    engine::Transform& placement = transform();
    engine::Vec3 from = placement.localPosition;
    movedAt = clock->Now();
    engine::Vec3 target{0, from.y, TargetZ(movedAt, placement.localScale.z)};
    engine::Vec3 gap = target - from;
    float distance = gap.Length();
    // The catch-up runs at the play's rate, as the target does.
    auto step = static_cast<float>(gameObject().GetEngine().GetTime().deltaTime * clock->rate) * MoveSpeed();
    // With a gap of 10 and a step of 4 the note covers 0.4 of the way; within one step it lands
    // exactly on the target.
    placement.localPosition = distance <= step || distance == 0 ? target : from + gap * (step / distance);
}
