#pragma once
// A component that the frame's animation step moves on with the game time: skeletal
// animations, animators and particle effects.

namespace engine {

class Animated {
public:
    virtual ~Animated() = default;

    // Moves it on by `seconds` of game time.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
