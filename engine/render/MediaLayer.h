#pragma once
// Hooks the media layer into the engine's frame: SDL input at step 1, skeletal animations,
// animators and particles at step 7 (game time), drawing and presenting at step 9. Without
// an SDL input or a renderer (tests, headless runs) those steps are left out.

#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

class Engine;
class Renderer;
class SdlInput;

class MediaLayer {
public:
    MediaLayer(Engine& engine, Renderer* renderer, SdlInput* input);
    ~MediaLayer();
    MediaLayer(const MediaLayer&) = delete;
    MediaLayer& operator=(const MediaLayer&) = delete;

    // Moves every active skeletal animation, animator and particle effect on.
    static void AdvanceAnimations(const Engine& engine, float seconds);

private:
    std::vector<Subscription> hooks;
};

}  // namespace engine
