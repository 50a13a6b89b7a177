/*
 * Simulates bursts of particles in the object's local space and turns them into camera-facing
 * squares. Play emits the first burst at once, Advance moves and retires particles and starts
 * further bursts when looping, and Collect reads the result without changing it. Particles move
 * with the object, because their positions are transformed at drawing time.
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/WorldGeometry.h"

namespace engine {
namespace {

template <class Action>
void ForEffectsBelow(GameObject& object, Action action) {
    for (ParticleEffect* effect : object.GetComponentsInChildren<ParticleEffect>(true)) action(*effect);
}

}  // namespace

// Particles already in flight are kept, so playing again adds a burst to them and restarts the
// burst clock.
void ParticleEffect::Play() {
    ForEffectsBelow(gameObject(), [](ParticleEffect& effect) {
        effect.playing = true;
        effect.sinceBurst = 0;
        effect.Emit();
    });
}

void ParticleEffect::Stop() {
    ForEffectsBelow(gameObject(), [](ParticleEffect& effect) { effect.playing = false; });
}

void ParticleEffect::Emit() {
    // Evenly spread, not random, so that frames are repeatable.
    for (int i = 0; i < burstCount; ++i) {
        // The half step centres each particle in its slice: 12 particles start at 15 degrees and
        // follow every 30.
        const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / burstCount;
        particles.push_back(
            Particle{{0, 0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed + speed, 0}, 0});
    }
}

void ParticleEffect::Advance(float seconds) {
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.position = particle.position + particle.velocity * seconds;
        particle.velocity.y -= 3 * speed * seconds;
    }
    // Removal before drawing keeps age below lifetime, so the fade in Collect stays above zero.
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!playing) return;
    sinceBurst += seconds;
    if (!looping) {
        // A single burst counts as playing until its last particle has gone.
        playing = !particles.empty();
    } else if (sinceBurst >= lifetime) {
        // Subtracting instead of resetting keeps the rhythm: with a lifetime of 0.5, a clock at
        // 0.52 carries on from 0.02.
        sinceBurst -= lifetime;
        Emit();
    }
}

void ParticleEffect::Collect(const Matrix4& worldToView, WorldGeometry& geometry) const {
    if (!material || particles.empty()) return;
    const Matrix4 localToView = worldToView * gameObject().transform().LocalToWorld();
    const float half = size / 2;
    for (const Particle& particle : particles) {
        const Vec3 centre = localToView.MultiplyPoint(particle.position);
        Color colour = material->color;
        colour.a *= 1 - particle.age / lifetime;
        // Squares face the camera.
        geometry.Add({{centre + Vec3{-half, half, 0}, {0, 0}, colour},
                      {centre + Vec3{half, half, 0}, {1, 0}, colour},
                      {centre + Vec3{half, -half, 0}, {1, 1}, colour},
                      {centre + Vec3{-half, -half, 0}, {0, 1}, colour}},
                     material->texture, sortingOrder, true);
    }
}

}  // namespace engine
