#pragma once
// A stand-in particle system: Play throws a burst of small squares out from the object
// that fly, fall and fade; a looping effect keeps emitting until Stop. Play and Stop also
// act on particle effects of child objects, as effects are built from several systems.

#include <memory>
#include <vector>

#include "engine/render/Animated.h"
#include "engine/render/Material.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class ParticleEffect : public WorldRenderer, public Animated {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>();
    int burstCount = 12;    // particles per burst
    float lifetime = 0.5f;  // seconds a particle lives
    float speed = 4;        // units per second outwards
    float size = 0.4f;      // square side, in units
    bool looping = false;   // emit a burst every lifetime while playing

    void Play();
    // Stops emitting; particles in flight finish their lives.
    void Stop();
    bool IsPlaying() const { return playing; }
    std::size_t ParticleCount() const { return particles.size(); }

    // Moves the particles on; run at the animation step of the frame.
    void Advance(float seconds) override;
    void Collect(const Matrix4& worldToView, WorldGeometry& geometry) const override;

private:
    struct Particle {
        Vec3 position;  // local to the object
        Vec3 velocity;
        float age = 0;
    };
    void Emit();

    std::vector<Particle> particles;
    bool playing = false;
    float sinceBurst = 0;
};

}  // namespace engine
