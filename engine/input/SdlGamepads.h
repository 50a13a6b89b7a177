#pragma once
// Gamepads through SDL's game controller layer: each is opened when it is plugged in (or
// found at start) and closed when it goes. Its buttons go to the input router as keys named
// "Pad " + SDL's name of the button ("Pad a", "Pad dpleft"); the triggers are buttons that
// go down past half way. B and Start, when the game bound them to nothing, are the back key.
// A press keeps the moment SDL stamped it, as a key's does.

#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputRouter;

class SdlGamepads {
public:
    explicit SdlGamepads(InputRouter& router);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Takes a gamepad event (true) at its moment on the frame clock; others are left (false).
    bool Handle(const SDL_Event& event, double at);
    int Connected() const { return static_cast<int>(pads.size()); }

private:
    void Press(int pad, const std::string& key, bool backKey, double at);
    void Lift(int pad, const std::string& key, double at);

    InputRouter& router;
    bool started = false;
    std::map<int, _SDL_GameController*> pads;    // by SDL's instance id
    std::set<std::pair<int, std::string>> held;  // keys down, so a pad pulled out lets them go
};

}  // namespace engine
