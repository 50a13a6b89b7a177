#pragma once
// A lane key of the demo: lights up while pressed and bursts its lane's particles on a
// press or on a drag of more than 20 units (a flick).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace engine {
class Image;
class ParticleEffect;
}  // namespace engine

class DemoKey : public engine::Component {
public:
    engine::Weak<engine::Image> image;           // the key's picture
    engine::Weak<engine::ParticleEffect> burst;  // the lane's hit effect

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

private:
    void Light(bool on);
    engine::Vec2 dragOrigin;
};
