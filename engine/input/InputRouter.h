#pragma once
// Turns raw pointers (mouse, fingers, keys bound to objects) into pointer events on UI
// objects: down and up go to the object pressed, click when released over it without a
// drag, begin drag once a press has moved DragThreshold, then drag and end drag, exit when
// a pointer leaves an object (and when a finger lifts). Positions are in layout units
// (the 1080 x 1920 screen), origin bottom left. Every call may say when it happened (real
// seconds on the frame clock, Time::unscaledTime; now when left out), and its events carry
// that time. Tests drive it directly; the SDL layer feeds it on the desktop.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Signal.h"
#include "engine/core/Weak.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class TextReceiver;

class InputRouter {
public:
    static constexpr float DragThreshold = 10;  // layout units a press moves before it drags
    static constexpr float FlickStep = 12;      // a key flick: past the drag threshold first,
    static constexpr float FlickDistance = 24;  // then this far on, more than a lane's 20
    static constexpr int MousePointer = -1;
    static constexpr int FirstKeyPointer = 100;  // pointer ids from here on are keys' own

    explicit InputRouter(Engine& engine);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;
    // The live router, or null when there is none.
    static InputRouter* Current();

    // ---- Pointers
    using When = std::optional<double>;
    void PointerDown(int pointerId, Vec2 position, When time = {});
    // Moves a pressed pointer (drags) or a hovering mouse (exits).
    void PointerMove(int pointerId, Vec2 position, When time = {});
    void PointerUp(int pointerId, Vec2 position, When time = {});
    // Mouse wheel over a point; amount in layout units, positive y scrolls content up.
    void Scroll(Vec2 position, Vec2 amount);

    // ---- Keys: a key drives a virtual pointer on an object, as a finger on it would. Keys
    // go by the names the keyboard gives them ("D", "Escape"); the game binds the ones it uses.
    enum class KeyMotion {
        Hold,   // presses the object at its centre and holds it until the key is released
        Flick,  // the same, then drags up it by FlickStep and FlickDistance more
    };
    // From now on `key` drives pointer `pointerId` (FirstKeyPointer or more, one per key) on
    // `target`; a second binding of the key replaces the first.
    void BindKey(std::string key, GameObject& target, KeyMotion motion, int pointerId);
    // A key went down or up. A key bound to nothing, or to an object that is inactive or
    // that something is drawn over at its centre (a layer, an offer), does nothing.
    void KeyDown(std::string_view key, When time = {});
    void KeyUp(std::string_view key, When time = {});
    bool HasKey(std::string_view key) const { return keys.find(key) != keys.end(); }
    // Gives the bindings of the keys named to their new keys, all at once (so a swap moves both).
    void RenameKeys(const std::map<std::string, std::string, std::less<>>& renamed);
    // Choosing a key: the next key to go down goes to `taken` in place of its binding; the
    // back key ends the choice with nothing and goes no further. A second call replaces the first.
    using KeyTaker = std::function<void(std::optional<std::string>)>;
    void TakeNextKey(KeyTaker taken) { taker = std::move(taken); }
    void CancelTakeKey() { taker = nullptr; }
    bool TakingKey() const { return static_cast<bool>(taker); }

    // ---- Keyboard focus (the engine's TextFocus): a text field that takes typed text, or null.
    void SetTextFocus(Component* receiver);
    TextReceiver* TextFocus() const;

    // ---- Application events
    Signal<> backKey;        // the device's back key (Escape)
    Signal<> fullScreenKey;  // the desktop's full-screen key (F11)
    Signal<std::string_view>&
        anyKey;  // every key that goes down, by name, bound or not, Escape too (KeyPresses)
    Signal<bool> applicationPause;  // true: going to the background; false: returning
    void SendBackKey();
    void SendApplicationPause(bool paused) { applicationPause.Invoke(paused); }

private:
    struct Pointer {
        Weak<GameObject> forcedHit;  // key pointers: always over their object
        Weak<GameObject> hovered;    // gets exit when the pointer leaves it
        Weak<GameObject> pressed;    // gets down and up
        Weak<GameObject> clickable;  // gets click if released over it
        Weak<GameObject> draggable;  // gets the drag events
        Vec2 pressPosition;
        Vec2 position;
        bool down = false;
        bool dragging = false;
        bool finger = false;
    };

    GameObject* HitAt(const Pointer& pointer, Vec2 position) const;
    void UpdateHover(Pointer& pointer, GameObject* hit, const PointerEvent& event);
    PointerEvent EventFor(int pointerId, const Pointer& pointer, Vec2 position, When time) const;
    void Release(int pointerId, Pointer& pointer, Vec2 position, When time);
    struct KeyBinding {
        Weak<GameObject> target;
        KeyMotion motion = KeyMotion::Hold;
        int pointerId = FirstKeyPointer;
    };
    // Presses the object at its centre unless something is drawn over it there.
    bool StartKeyPointer(int pointerId, GameObject& target, When time);

    Engine& engine;
    std::map<int, Pointer> pointers;
    std::map<std::string, KeyBinding, std::less<>> keys;
    KeyTaker taker;
};

// The object that takes events of this kind for a hit on `hit` (see PointerHandler), or null.
GameObject* PointerHandlerFor(GameObject* hit, PointerKind kind);
// Calls the component hooks of this kind on every live component of the object.
void DeliverPointer(GameObject& target, PointerKind kind, const PointerEvent& event);

}  // namespace engine
