#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextReceiver.h"

// Last: it brings in Xlib's macros.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

constexpr float WheelStep = 80;  // layout units per wheel notch
#if defined(SDL_VIDEO_DRIVER_X11)
constexpr double AskEverySeconds = 1;  // how often the X server is asked for its clock
#endif

// SDL hands mouse positions already in the renderer's logical size, y down.
Vec2 FromLogical(float x, float y) {
    // Flips the axis, since layout y runs upward: with a height of 1920, a y of 100 from the top
    // becomes 1820.
    return {x, Renderer::LayoutHeight - y};
}

// What a window-system message says of an input event: its kind as SDL's event type and the
// server's stamp; type 0 for anything else.
struct ServerStamp {
    Uint32 type = 0;
    std::uint32_t time = 0;
};

ServerStamp StampOf(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return {};
    const XEvent& x = event.syswm.msg->msg.x11.event;
    switch (x.type) {
        case KeyPress:
            return {SDL_KEYDOWN, static_cast<std::uint32_t>(x.xkey.time)};
        case KeyRelease:
            return {SDL_KEYUP, static_cast<std::uint32_t>(x.xkey.time)};
        case ButtonPress:
            return {SDL_MOUSEBUTTONDOWN, static_cast<std::uint32_t>(x.xbutton.time)};
        case ButtonRelease:
            return {SDL_MOUSEBUTTONUP, static_cast<std::uint32_t>(x.xbutton.time)};
        case MotionNotify:
            return {SDL_MOUSEMOTION, static_cast<std::uint32_t>(x.xmotion.time)};
        default:
            return {};
    }
#else
    (void)event;
    return {};
#endif
}

#ifdef __EMSCRIPTEN__
// Milliseconds since the browser stamped the event it is handing over (event.timeStamp), or
// -1 outside one. The page hands events over between its tasks, so one that came during a
// frame reaches SDL only after it, SDL stamping it then.
// clang-format off
EM_JS(double, DomEventAgeMs, (), {
    const event = window.event;
    return event && event.timeStamp > 0 ? Math.max(0, performance.now() - event.timeStamp) : -1;
});
// clang-format on

bool IsInputEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEBUTTONDOWN ||
           type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_FINGERDOWN ||
           type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}
#endif

}  // namespace

SdlInput::SdlInput(InputRouter& router, bool serverTimes) : router(router), serverTimes(serverTimes) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        LogError(std::string("cannot start SDL events: ") + SDL_GetError());
    SDL_StopTextInput();
    if (serverTimes) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        SDL_AddEventWatch(&SdlInput::Watch, this);
    }
}

SdlInput::~SdlInput() {
    if (serverTimes) SDL_DelEventWatch(&SdlInput::Watch, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

double SdlInput::SteadySeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlInput::Watch(void* self, SDL_Event* event) {
    // Called as SDL reads the event, on the thread reading it; window-system messages are
    // read on the main thread only.
    if (const ServerStamp stamp = StampOf(*event); stamp.type != 0)
        static_cast<SdlInput*>(self)->stamps.ObserveServer(stamp.time, SteadySeconds());
#ifdef __EMSCRIPTEN__
    // The browser's stamp, on SDL's tick clock: the event is queued after its watchers.
    if (const double age = IsInputEvent(event->type) ? DomEventAgeMs() : -1; age >= 0)
        event->common.timestamp = SDL_GetTicks() - static_cast<Uint32>(std::lround(age));
#endif
    return 1;
}

// Maps SDL's finger ids to small pointer ids. Only a press may add a finger, so a motion or lift
// for an unknown one gets -2, which Pump drops; -1 would mean the mouse. With 0 and 1 in use,
// lifting 0 makes the next finger 0 again.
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
    // One switch away can raise several events, such as focus lost and then minimized; only a real
    // change reaches the router, so the game sees a single pause.
    if (background == inBackground) return;
    inBackground = background;
    router.SendApplicationPause(background);
}

void SdlInput::AskServerTime(double now) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (askedAt >= 0 && now - askedAt < AskEverySeconds) return;
    askedAt = now;
    SDL_Window* window = SDL_GetKeyboardFocus();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window target = info.info.x11.window;
    if (clockProperty == 0) clockProperty = XInternAtom(display, "_FOURBEAT_CLOCK", False);
    // Appending nothing to a property makes the server send a notice stamped with its clock
    // now; one round trip later it is here, read at most that long after the stamp.
    XChangeProperty(display, target, clockProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XSync(display, False);
    const double readAt = SteadySeconds();
    std::vector<XEvent> others;  // SDL's own notices, given back in order
    XEvent notice;
    while (XCheckTypedWindowEvent(display, target, PropertyNotify, &notice)) {
        if (notice.xproperty.atom != clockProperty) {
            others.push_back(notice);
            continue;
        }
        stamps.ObserveServer(static_cast<std::uint32_t>(notice.xproperty.time), readAt);
        break;
    }
    for (auto it = others.rbegin(); it != others.rend(); ++it) XPutBackEvent(display, &*it);
#else
    (void)now;
#endif
}

void SdlInput::Pump(double frameTime) {
    TextReceiver* focus = router.TextFocus();
    if (focus && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!focus && SDL_IsTextInputActive()) SDL_StopTextInput();

    const double now = SteadySeconds();
    if (serverTimes) AskServerTime(now);
    stamps.BeginFrame(frameTime, now, SDL_GetTicks());
    ServerStamp pending;  // the server's stamp of the event SDL makes next from its message
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        focus = router.TextFocus();
        double at = stamps.FromTicks(event.common.timestamp);
        if (pending.type != 0 && event.type != SDL_SYSWMEVENT) {
            const auto steady = stamps.ServerToSteady(pending.time);
            if (pending.type == event.type && steady) at = stamps.FromSteady(*steady);
            pending = {};
        }
        switch (event.type) {
            case SDL_SYSWMEVENT:
                pending = StampOf(event);
                break;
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
                else if (key == SDLK_F11)
                    router.fullScreenKey.Invoke();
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
                gamepads.Handle(event, at);
                break;
        }
    }
}

}  // namespace engine
