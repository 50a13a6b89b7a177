/*
 * Turns SDL's controller events into key presses and releases on the input router. Handle keeps
 * the table of open pads and sorts button and trigger events into Press and Lift. Those two share
 * the held set: Press records the key there before telling the router, and Lift passes on a
 * release only for a key it finds there.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"

namespace engine {
namespace {

constexpr Sint16 TriggerDown = 16384;  // half way
constexpr Sint16 TriggerUp = 8192;     // lets go below a quarter, so a shaky finger does not chatter

std::string PadKey(const char* name) {
    return std::string("Pad ") + (name ? name : "?");
}

}  // namespace

SdlGamepads::SdlGamepads(InputRouter& router) : router(router) {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) LogError(std::string("cannot start SDL's gamepads: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // Pads are closed while the subsystem still runs; keys still held get no release here.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& event, double at) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) {
                LogWarning(std::string("a gamepad could not be opened: ") + SDL_GetError());
                return true;
            }
            // The added event carries a device index, while the removal, button and axis events
            // carry the instance id, so the pad is filed under the latter.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads.contains(id)) {
                SDL_GameControllerClose(pad);  // found at start and announced as well
                return true;
            }
            pads[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log(std::string("gamepad connected: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto found = pads.find(event.cdevice.which);
            if (found == pads.end()) return true;
            // The keys are copied out first because Lift erases from held, which would invalidate
            // the iterator of a loop over it.
            std::vector<std::string> down;
            for (const auto& [pad, key] : held)
                if (pad == found->first) down.push_back(key);
            for (const std::string& key : down) Lift(found->first, key, at);
            SDL_GameControllerClose(found->second);
            pads.erase(found);
            Log("gamepad disconnected");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const std::string key = PadKey(SDL_GameControllerGetStringForButton(button));
            if (event.type == SDL_CONTROLLERBUTTONUP) {
                Lift(event.cbutton.which, key, at);
                return true;
            }
            const bool back = button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_START;
            Press(event.cbutton.which, key, back, at);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
            if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                return true;
            const std::string key = PadKey(SDL_GameControllerGetStringForAxis(axis));
            // Between the two thresholds the state stays as it was: 17000 presses, a fall to 10000
            // changes nothing, 8000 lifts, and a rise to 10000 again does not press.
            const bool down = held.contains({event.caxis.which, key});
            if (!down && event.caxis.value >= TriggerDown) Press(event.caxis.which, key, false, at);
            if (down && event.caxis.value < TriggerUp) Lift(event.caxis.which, key, at);
            return true;
        }
        default:
            return false;
    }
}

void SdlGamepads::Press(int pad, const std::string& key, bool backKey, double at) {
    held.insert({pad, key});
    // A back key goes out as an ordinary key while the router is taking a key or has a use for
    // this one. Otherwise SendBackKey replaces KeyDown, though the key stays in held until its
    // release.
    if (backKey && !router.TakingKey() && !router.HasKey(key))
        router.SendBackKey();
    else
        router.KeyDown(key, at);
}

void SdlGamepads::Lift(int pad, const std::string& key, double at) {
    // A release with no recorded press, such as one arriving after the pad's removal lifted its
    // keys, stops here.
    if (held.erase({pad, key}) == 0) return;
    router.KeyUp(key, at);
}

}  // namespace engine
