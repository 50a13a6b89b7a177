#pragma once
// Hooks the media layer into the engine's frame: SDL input at step 1, skeletal animations,
// animators and particles at step 7 (game time), drawing and presenting at step 9 (only a
// frame that differs from the one shown, and one each IdleRedrawSeconds). Without
// an SDL input or a renderer (tests, headless runs) those steps are left out.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"

namespace engine {

class Animated;
class Component;
class Engine;
class Renderer;
class SdlInput;

class MediaLayer {
public:
    static constexpr double IdleRedrawSeconds = 1;  // the longest a frame that changed nothing goes undrawn

    MediaLayer(Engine& engine, Renderer* renderer, SdlInput* input);
    ~MediaLayer();
    MediaLayer(const MediaLayer&) = delete;
    MediaLayer& operator=(const MediaLayer&) = delete;

private:
    // Moves every live skeletal animation, animator and particle effect on.
    void AdvanceAnimations(const Engine& engine, float seconds);

    std::vector<Subscription> hooks;
    std::vector<std::pair<Weak<Component>, Animated*>> animated;  // the live ones, as last gathered
    std::uint64_t gatheredAt = ~std::uint64_t{0};                 // the engine's LiveChanges then
    double shownAt = -1;                                          // real time a frame was last presented
};

}  // namespace engine
