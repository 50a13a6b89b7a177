#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/input/TextReceiver.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float WheelStep = 80;  // layout units per wheel notch

// SDL hands mouse positions already in the renderer's logical size, y down.
Vec2 FromLogical(float x, float y) {
    return {x, Renderer::LayoutHeight - y};
}

}  // namespace

SdlInput::SdlInput(InputRouter& router) : router(router) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        LogError(std::string("cannot start SDL events: ") + SDL_GetError());
    SDL_StopTextInput();
}

SdlInput::~SdlInput() {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int SdlInput::FingerPointer(std::int64_t finger, bool pressing) {
    if (auto found = fingers.find(finger); found != fingers.end()) return found->second;
    if (!pressing) return -2;
    // The lowest free number, so ids stay small as fingers come and go.
    int id = 0;
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}

void SdlInput::SetBackground(bool background) {
    if (background == inBackground) return;
    inBackground = background;
    router.SendApplicationPause(background);
}

void SdlInput::Pump(double frameTime) {
    TextReceiver* focus = router.TextFocus();
    if (focus && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!focus && SDL_IsTextInputActive()) SDL_StopTextInput();

    const Uint32 now = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        focus = router.TextFocus();
        // Stamps are milliseconds on SDL's tick clock; unsigned, so a wrap still subtracts.
        const double at = frameTime - static_cast<double>(now - event.common.timestamp) / 1000;
        switch (event.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                mousePosition = FromLogical(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    router.PointerDown(InputRouter::MousePointer, mousePosition, at);
                else
                    router.PointerUp(InputRouter::MousePointer, mousePosition, at);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                mousePosition = FromLogical(event.motion.x, event.motion.y);
                router.PointerMove(InputRouter::MousePointer, mousePosition, at);
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                router.Scroll(mousePosition,
                              {event.wheel.preciseX * WheelStep, -event.wheel.preciseY * WheelStep});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come normalised to the logical area, y down.
                const Vec2 position{event.tfinger.x * Renderer::LayoutWidth,
                                    (1 - event.tfinger.y) * Renderer::LayoutHeight};
                const int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (event.type == SDL_FINGERDOWN)
                    router.PointerDown(id, position, at);
                else if (event.type == SDL_FINGERMOTION)
                    router.PointerMove(id, position, at);
                else {
                    router.PointerUp(id, position, at);
                    fingers.erase(event.tfinger.fingerId);
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (focus) focus->OnTextInput(event.text.text);
                break;
            case SDL_KEYDOWN: {
                if (event.key.repeat) {
                    if (focus && event.key.keysym.sym == SDLK_BACKSPACE) focus->OnTextBackspace();
                    break;
                }
                const SDL_Keycode key = event.key.keysym.sym;
                if (focus) {
                    if (key == SDLK_BACKSPACE)
                        focus->OnTextBackspace();
                    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
                        focus->OnTextSubmit();
                    else if (key == SDLK_ESCAPE)
                        router.SetTextFocus(nullptr);
                    break;
                }
                if (key == SDLK_ESCAPE)
                    router.SendBackKey();
                else
                    router.KeyDown(SDL_GetKeyName(key), at);
                break;
            }
            case SDL_KEYUP:
                // Releases go through even while typing, so a held key never sticks.
                router.KeyUp(SDL_GetKeyName(event.key.keysym.sym), at);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    SetBackground(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         event.window.event == SDL_WINDOWEVENT_RESTORED)
                    SetBackground(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
