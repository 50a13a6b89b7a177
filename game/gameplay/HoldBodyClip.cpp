/*
 * Each frame shortens and shifts the child "Cube" so that only the part of the body beyond the
 * judgement line is drawn, and hides it when nothing is left, without touching the body's own
 * transform.
 */
#include "game/gameplay/HoldBodyClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Mover.h"

void HoldBodyClip::Update() {
    engine::GameObject* look = gameObject().Find("Cube");
    auto* renderer = look ? look->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const engine::Transform& body = gameObject().transform();
    const float length = body.localScale.z;
    const float centre = body.localPosition.z;
    const float farEnd = centre + length / 2;
    // With length 10 and centre -30 the body runs from -25 to -35; the near end is held at the
    // line, -32, so 7 of 10 units stay visible.
    const float nearEnd = std::max(centre - length / 2, Mover::LineZ);
    // The test for a positive length also guards the division below.
    const bool shown = length > 0 && farEnd > Mover::LineZ;
    look->SetActive(shown);
    if (!shown) return;
    // The body is turned half round: its local z runs from the far end (-0.5) to the near end (+0.5).
    const float visible = (farEnd - nearEnd) / length;
    engine::Vec3& scale = look->transform().localScale;
    scale.z = visible;
    // Keeps the far end fixed at -0.5 while the near end is cut: a visible share of 0.7 puts the
    // centre at -0.15, so the cube spans -0.5 to 0.2.
    look->transform().localPosition.z = -0.5f + visible / 2;
}
