#pragma once
// The window as the player left it: full screen or not, and its size and place on the
// desktop, kept in the player record and given back at the next start.

#include "engine/render/Renderer.h"

namespace engine {
class InputRouter;
}

class WindowMemory {
public:
    static constexpr double KeepEverySeconds = 0.5;  // a drag is kept once it rests, not at each step

    // The window's options from the record; a size named on the command line wins over the kept one.
    static void Restore(engine::RendererOptions& options, bool sizeNamed);

    // F11 turns full screen on and off, kept like the settings layer's switch.
    explicit WindowMemory(engine::InputRouter& router);
    ~WindowMemory();
    WindowMemory(const WindowMemory&) = delete;
    WindowMemory& operator=(const WindowMemory&) = delete;

    // Keeps the window's place when it has changed and stayed for a moment; full screen keeps
    // the window's last place. Once a frame, with the steady clock's seconds.
    void Watch(const engine::Renderer& renderer, double now);
    // The last place, whatever its age (the end of the run).
    void Keep(const engine::Renderer& renderer);

private:
    engine::InputRouter& router;
    int listener = 0;
    engine::WindowPlace kept;
    engine::WindowPlace seen;
    double seenSince = 0;
};
