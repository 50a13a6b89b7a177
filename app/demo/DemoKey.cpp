/*
 * Turns pointer events into the key's opacity and particle bursts, skipping a picture or effect
 * whose weak reference is empty.
 */
#include "app/demo/DemoKey.h"

#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"

void DemoKey::Light(bool on) {
    if (engine::Image* picture = image.Get()) picture->color.a = on ? 0.9f : 0.35f;
}

void DemoKey::OnPointerDown(const engine::PointerEvent&) {
    Light(true);
    if (engine::ParticleEffect* effect = burst.Get()) effect->Play();
}

void DemoKey::OnPointerUp(const engine::PointerEvent&) {
    Light(false);
}

void DemoKey::OnBeginDrag(const engine::PointerEvent& event) {
    dragOrigin = event.position;
}

void DemoKey::OnDrag(const engine::PointerEvent& event) {
    if ((event.position - dragOrigin).Length() <= 20) return;
    // Measures the next flick from here: a straight drag from 0 that bursts at 21 must pass 41 to
    // burst again.
    dragOrigin = event.position;
    if (engine::ParticleEffect* effect = burst.Get()) effect->Play();
}
