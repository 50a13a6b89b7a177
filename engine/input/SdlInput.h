#pragma once
// Reads SDL's events and feeds the input router: mouse and fingers as pointers, the mouse
// wheel, other keys by their names to the objects the game bound them to, Escape as the back key,
// typed text to the focused field, and focus or minimising as going to the background.

#include <cstdint>
#include <map>

#include "engine/core/Math.h"

namespace engine {

class InputRouter;

class SdlInput {
public:
    explicit SdlInput(InputRouter& router);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles every waiting event; run at the input step of each frame, whose real time
    // (Time::unscaledTime) is `frameTime`. Each event keeps its own moment: its SDL stamp
    // taken back from now.
    void Pump(double frameTime);
    // The window was closed or the process was asked to stop.
    bool QuitRequested() const { return quitRequested; }

private:
    int FingerPointer(std::int64_t finger, bool pressing);
    void SetBackground(bool background);

    InputRouter& router;
    std::map<std::int64_t, int> fingers;  // SDL finger -> pointer id
    Vec2 mousePosition;
    bool quitRequested = false;
    bool inBackground = false;
};

}  // namespace engine
