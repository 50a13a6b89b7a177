#pragma once
// The frame's time sample. The loop reads the clock once per frame and hands this down,
// so everything in one frame sees the same values.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;               // game seconds since start, scaled by timeScale
    double deltaTime = 0;          // game seconds of this frame (0 while timeScale is 0)
    double unscaledTime = 0;       // real seconds since start
    double unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;           // how fast game time runs; 0 pauses it
    int targetFrameRate = 60;      // frames per second the app loop aims for; <= 0: no cap
    std::uint64_t frameCount = 0;  // frames begun; the first Step is frame 1
};

}  // namespace engine
