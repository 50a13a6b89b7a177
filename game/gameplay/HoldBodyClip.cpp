/*
 * Works out each frame where the body starts and ends along the lane, clips that stretch to
 * between Mover::LineZ and farZ, and fits the child "Cube" to what is left, leaving the body's own
 * transform alone.
 */
#include "game/gameplay/HoldBodyClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Mover.h"

void HoldBodyClip::Update() {
    engine::GameObject& body = gameObject();
    engine::GameObject* look = body.Find("Cube");
    auto* renderer = look ? look->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const float length = body.transform().localScale.z;
    const float centre = body.transform().localPosition.z;
    const float farEnd = centre + length / 2;
    const float nearEnd = std::max(centre - length / 2, Mover::LineZ);
    const float drawnFar = std::min(farEnd, farZ);
    const bool shown = length > 0 && drawnFar > nearEnd;
    look->SetActive(shown);
    if (engine::GameObject* tail = body.Find("HoldTail")) tail->SetActive(farEnd <= farZ);
    // Leaving here also keeps a zero length out of the divisions below.
    if (!shown) return;
    // The body is turned half round: its local z runs from the far end (-0.5) to the near end (+0.5).
    const float from = (farEnd - drawnFar) / length - 0.5f;
    const float to = (farEnd - nearEnd) / length - 0.5f;
    // A body 10 long centred on LineZ gives from = -0.5 and to = 0: half the cube, centred at
    // -0.25.
    look->transform().localScale.z = to - from;
    look->transform().localPosition.z = (from + to) / 2;
}
