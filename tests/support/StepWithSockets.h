#pragma once
// Frames against a real server: each frame waits on the sockets for a moment, so a reply is
// read as soon as it comes and no test sleeps.

#include <functional>

#include "engine/services/CurlHttpClient.h"

// Runs step (one frame) until done holds, at most 2000 frames; whether it holds.
inline bool StepWithSocketsUntil(const std::function<void()>& step, engine::CurlHttpClient& curl,
                                 const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        step();
        curl.Wait(5);
    }
    return done();
}
