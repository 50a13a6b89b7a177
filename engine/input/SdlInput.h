#pragma once
// Reads SDL's events and feeds the input router: mouse and fingers as pointers, the mouse
// wheel, other keys by their names to the objects the game bound them to, Escape as the back key,
// typed text to the focused field, gamepads' buttons as keys (SdlGamepads), and focus or
// minimising as going to the background.
// Each event keeps the moment it happened: under X11 the server's own stamp of a key or
// button (SDL's stamp is the moment it read the event), in the browser the page's stamp of
// each key, button, motion and touch, otherwise SDL's.

#include <cstdint>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/EventStamps.h"
#include "engine/input/SdlGamepads.h"

union SDL_Event;

namespace engine {

class InputRouter;

class SdlInput {
public:
    // serverTimes: take keys' and buttons' moments from the X server's (the browser's) stamps
    // when it sends them.
    explicit SdlInput(InputRouter& router, bool serverTimes = true);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles every waiting event; run at the input step of each frame, whose real time
    // (Time::unscaledTime) is `frameTime`. Each event keeps its own moment on that clock.
    void Pump(double frameTime);
    // Seconds of the steady clock SDL's performance counter keeps (CLOCK_MONOTONIC_RAW on Linux).
    static double SteadySeconds();
    // The window was closed or the process was asked to stop.
    bool QuitRequested() const { return quitRequested; }
    // Gamepads plugged in now.
    int Gamepads() const { return gamepads.Connected(); }

private:
    int FingerPointer(std::int64_t finger, bool pressing);
    void SetBackground(bool background);
    // Sees every event as SDL reads it, to time the window system's stamps.
    static int Watch(void* self, SDL_Event* event);
    // Asks the X server for its clock (one round trip), so the offset is known before any key.
    void AskServerTime(double now);

    InputRouter& router;
    SdlGamepads gamepads{router};
    std::map<std::int64_t, int> fingers;  // SDL finger -> pointer id
    Vec2 mousePosition;
    bool quitRequested = false;
    bool inBackground = false;
    bool serverTimes;
    EventStamps stamps;
    double askedAt = -1;              // steady seconds of the last question; < 0: none yet
    unsigned long clockProperty = 0;  // the X atom of the property changed to ask
};

}  // namespace engine
