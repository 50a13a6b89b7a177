/*
 * Routes each pointer by an id whose state is kept between calls: a press picks the objects that
 * will get its down/up, click and drag events, moves may turn it into a drag, and the release
 * delivers the rest and clears those picks. Hit testing finds the topmost object, then
 * PointerHandlerFor chooses it or an ancestor, and DeliverPointer calls the hooks on its
 * components. Keys reuse the same path through a pointer pinned to their bound object. Targets are
 * held weakly between calls, since handlers may destroy objects.
 */
#include "engine/input/InputRouter.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFocus.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Not owned; the router constructed last is the one Current returns.
InputRouter* current = nullptr;

// A component that is no PointerHandler counts as taking every kind, so only a PointerHandler can
// decline; a disabled one takes nothing.
bool Takes(Component& component, PointerKind kind) {
    if (!component.IsActiveAndEnabled()) return false;
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    return !handler || handler->TakesPointer(kind);
}

// Unlike Takes, this needs a PointerHandler that says yes, so plain components on ancestors do not
// catch events.
bool TakesExplicitly(Component& component, PointerKind kind) {
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    return handler && component.IsActiveAndEnabled() && handler->TakesPointer(kind);
}

}  // namespace

// Two searches: the explicit one climbs from the hit to the root, the implicit one looks at the
// hit object alone. For a click on a cell with a plain component inside a list, the cell wins; for
// a drag, the list wins if its handler takes drags.
GameObject* PointerHandlerFor(GameObject* hit, PointerKind kind) {
    if (!hit) return nullptr;
    const auto explicitTaker = [hit, kind]() -> GameObject* {
        for (GameObject* up = hit; up; up = up->Parent())
            for (std::size_t i = 0; i < up->ComponentCount(); ++i)
                if (TakesExplicitly(up->ComponentAt(i), kind)) return up;
        return nullptr;
    };
    const auto implicitTaker = [hit, kind]() -> GameObject* {
        for (std::size_t i = 0; i < hit->ComponentCount(); ++i)
            if (Takes(hit->ComponentAt(i), kind)) return hit;
        return nullptr;
    };
    // Drags and the wheel belong to the widget that scrolls or slides, even over a cell's
    // own components.
    const bool drag = kind == PointerKind::BeginDrag || kind == PointerKind::Drag ||
                      kind == PointerKind::EndDrag || kind == PointerKind::Scroll;
    if (drag) {
        if (GameObject* taker = explicitTaker()) return taker;
        return implicitTaker();
    }
    if (GameObject* taker = implicitTaker()) return taker;
    return explicitTaker();
}

void DeliverPointer(GameObject& target, PointerKind kind, const PointerEvent& event) {
    const Weak<GameObject> alive(target);
    // A handler may add components; those see the next event.
    const std::size_t count = target.ComponentCount();
    // A hook may destroy the object or remove components, so both are checked again before each
    // access; the weak handle comes first so a destroyed target is not asked for its count.
    for (std::size_t i = 0; i < count && alive && i < target.ComponentCount(); ++i) {
        Component& component = target.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        switch (kind) {
            case PointerKind::Down:
                component.OnPointerDown(event);
                break;
            case PointerKind::Up:
                component.OnPointerUp(event);
                break;
            case PointerKind::Exit:
                component.OnPointerExit(event);
                break;
            case PointerKind::Click:
                component.OnPointerClick(event);
                break;
            case PointerKind::BeginDrag:
                component.OnBeginDrag(event);
                break;
            case PointerKind::Drag:
                component.OnDrag(event);
                break;
            case PointerKind::EndDrag:
                component.OnEndDrag(event);
                break;
            // The wheel carries an amount that these hooks lack; InputRouter::Scroll calls
            // OnScroll itself.
            case PointerKind::Scroll:
                break;
        }
    }
}

InputRouter::InputRouter(Engine& engine) : anyKey(KeyPresses::Of(engine)), engine(engine) {
    if (current) LogWarning("a second input router replaces the first");
    current = this;
}

InputRouter::~InputRouter() {
    // A router already replaced must not clear its successor.
    if (current == this) current = nullptr;
}

InputRouter* InputRouter::Current() {
    return current;
}

// A key pointer skips the raycast and stays on its object wherever its position goes; while that
// object is inactive it hits nothing, so a release then does not click.
GameObject* InputRouter::HitAt(const Pointer& pointer, Vec2 position) const {
    if (GameObject* forced = pointer.forcedHit.Get()) return forced->ActiveInHierarchy() ? forced : nullptr;
    return UiTree::Raycast(engine, position);
}

// The delta is taken from the pointer's stored position, so callers build the event before storing
// the new one: from (100, 200) to (103, 204) gives (3, 4).
PointerEvent InputRouter::EventFor(int pointerId, const Pointer& pointer, Vec2 position, When time) const {
    return PointerEvent{pointerId, position, pointer.pressPosition, position - pointer.position,
                        time.value_or(engine.GetTime().unscaledTime)};
}

// Moving onto a child of the hovered object is no exit. Otherwise the new hover is stored before
// the old object hears of it, so its handler sees the updated state.
void InputRouter::UpdateHover(Pointer& pointer, GameObject* hit, const PointerEvent& event) {
    GameObject* old = pointer.hovered.Get();
    if (old && hit && (hit == old || hit->IsChildOf(*old))) return;
    pointer.hovered = PointerHandlerFor(hit, PointerKind::Exit);
    if (old) DeliverPointer(*old, PointerKind::Exit, event);
}

void InputRouter::PointerDown(int pointerId, Vec2 position, When time) {
    Pointer& pointer = pointers[pointerId];
    if (pointer.down) Release(pointerId, pointer, pointer.position, time);  // a lost release
    // Ids 0 to 99 are fingers; the mouse is -1 and keys start at 100.
    pointer.finger = pointerId >= 0 && pointerId < FirstKeyPointer;
    pointer.down = true;
    pointer.dragging = false;
    // Set before the event is built, so the event carries this press's start and not the last
    // one's.
    pointer.pressPosition = position;
    const PointerEvent event = EventFor(pointerId, pointer, position, time);
    pointer.position = position;
    GameObject* hit = HitAt(pointer, position);
    UpdateHover(pointer, hit, event);

    GameObject* pressed = PointerHandlerFor(hit, PointerKind::Down);
    // An object that only takes up events is still remembered as pressed, so the release reaches
    // it.
    if (!pressed) pressed = PointerHandlerFor(hit, PointerKind::Up);
    pointer.pressed = pressed;
    pointer.clickable = PointerHandlerFor(hit, PointerKind::Click);
    pointer.draggable = PointerHandlerFor(hit, PointerKind::BeginDrag);

    // Pressing anywhere but on the focused text field ends its focus.
    if (Component* focus = engine::TextFocus::Of(engine).Holder();
        focus && (!hit || (hit != &focus->gameObject() && !hit->IsChildOf(focus->gameObject()))))
        SetTextFocus(nullptr);
    if (pressed) DeliverPointer(*pressed, PointerKind::Down, event);
}

void InputRouter::PointerMove(int pointerId, Vec2 position, When time) {
    Pointer& pointer = pointers[pointerId];
    const PointerEvent event = EventFor(pointerId, pointer, position, time);
    pointer.position = position;
    UpdateHover(pointer, HitAt(pointer, position), event);
    if (!pointer.down) return;
    GameObject* draggable = pointer.draggable.Get();
    // Reaching the threshold is enough: a press at (0, 0) moved to (6, 8) has gone exactly 10 and
    // starts the drag.
    if (!pointer.dragging && draggable && (position - pointer.pressPosition).Length() >= DragThreshold) {
        pointer.dragging = true;
        // Once dragged, a press can no longer click.
        pointer.clickable.Reset();
        // A drag taken by another object (a list under a button) cancels the press.
        if (GameObject* pressed = pointer.pressed.Get(); pressed && pressed != draggable) {
            DeliverPointer(*pressed, PointerKind::Up, event);
            pointer.pressed.Reset();
        }
        DeliverPointer(*draggable, PointerKind::BeginDrag, event);
    }
    // Read again because the begin-drag hook may have destroyed the object. The move that starts a
    // drag delivers both BeginDrag and Drag.
    if (pointer.dragging && (draggable = pointer.draggable.Get()))
        DeliverPointer(*draggable, PointerKind::Drag, event);
}

void InputRouter::PointerUp(int pointerId, Vec2 position, When time) {
    auto found = pointers.find(pointerId);
    if (found == pointers.end() || !found->second.down) return;
    Release(pointerId, found->second, position, time);
    // The mouse entry stays, because the mouse goes on hovering after its button is released.
    if (found->second.finger || found->second.forcedHit) pointers.erase(found);
}

// Delivers up, then click or end drag. Each target is read from its weak handle just before use,
// as the hook before it may have destroyed it.
void InputRouter::Release(int pointerId, Pointer& pointer, Vec2 position, When time) {
    const PointerEvent event = EventFor(pointerId, pointer, position, time);
    pointer.position = position;
    pointer.down = false;
    GameObject* hit = HitAt(pointer, position);
    if (GameObject* pressed = pointer.pressed.Get()) DeliverPointer(*pressed, PointerKind::Up, event);
    // The release must resolve to the same click taker as the press, so releasing over another
    // child of one button still clicks.
    if (GameObject* clickable = pointer.clickable.Get();
        clickable && PointerHandlerFor(hit, PointerKind::Click) == clickable)
        DeliverPointer(*clickable, PointerKind::Click, event);
    if (GameObject* draggable = pointer.draggable.Get(); draggable && pointer.dragging)
        DeliverPointer(*draggable, PointerKind::EndDrag, event);
    pointer.pressed.Reset();
    pointer.clickable.Reset();
    pointer.draggable.Reset();
    pointer.dragging = false;
    // A lifted finger is nowhere any more; the mouse stays where it is.
    if (pointer.finger || pointer.forcedHit)
        UpdateHover(pointer, nullptr, event);
    else
        UpdateHover(pointer, hit, event);
}

void InputRouter::Scroll(Vec2 position, Vec2 amount) {
    GameObject* target = PointerHandlerFor(UiTree::Raycast(engine, position), PointerKind::Scroll);
    if (!target) return;
    const PointerEvent event{MousePointer, position, position, {0, 0}, engine.GetTime().unscaledTime};
    // The object may have been chosen for a plain component, in which case no handler here matches
    // and the wheel does nothing.
    for (std::size_t i = 0; i < target->ComponentCount(); ++i)
        if (auto* handler = dynamic_cast<PointerHandler*>(&target->ComponentAt(i));
            handler && target->ComponentAt(i).IsActiveAndEnabled() &&
            handler->TakesPointer(PointerKind::Scroll))
            handler->OnScroll(event, amount);
}

void InputRouter::BindKey(std::string key, GameObject& target, KeyMotion motion, int pointerId) {
    // Keeps a key from sharing state with the mouse or a finger.
    if (pointerId < FirstKeyPointer) {
        LogError("BindKey: pointer " + std::to_string(pointerId) + " of key " + key + " is below " +
                 std::to_string(FirstKeyPointer));
        return;
    }
    keys[std::move(key)] = KeyBinding{target, motion, pointerId};
}

bool InputRouter::StartKeyPointer(int pointerId, GameObject& target, When time) {
    const Vec2 centre = RectTransform::Of(target).ScreenFrame().Center();
    // An object under a layer is covered for the keyboard as it is for a finger.
    GameObject* top = UiTree::Raycast(engine, centre);
    if (!top || !(top == &target || top->IsChildOf(target))) return false;
    Pointer& pointer = pointers[pointerId];
    // Pinned before the press, so PointerDown resolves its targets from the bound object and not
    // from a child drawn at its centre.
    pointer.forcedHit = target;
    PointerDown(pointerId, centre, time);
    return true;
}

void InputRouter::KeyDown(std::string_view key, When time) {
    if (taker) {
        // Emptied before the call, so the callback may itself ask for another key without that
        // request being wiped.
        const KeyTaker taken = std::exchange(taker, nullptr);
        return taken(std::string(key));
    }
    anyKey.Invoke(key);
    auto bound = keys.find(key);
    if (bound == keys.end()) return;
    GameObject* target = bound->second.target.Get();
    if (!target || !target->ActiveInHierarchy()) return;
    const int id = bound->second.pointerId;
    if (!StartKeyPointer(id, *target, time) || bound->second.motion != KeyMotion::Flick) return;
    // With a press at y = 500 the moves go to 512 and 536: the first passes the threshold of 10
    // and begins the drag, the second drags 24 further. The drag stays open until KeyUp.
    const Vec2 start = pointers[id].pressPosition;
    PointerMove(id, start + Vec2{0, FlickStep}, time);
    PointerMove(id, start + Vec2{0, FlickStep + FlickDistance}, time);
}

void InputRouter::KeyUp(std::string_view key, When time) {
    auto bound = keys.find(key);
    if (bound == keys.end()) return;
    auto found = pointers.find(bound->second.pointerId);
    // Released where the pointer last was, so a flick ends at its far point. A key whose press was
    // refused has no pressed pointer, and nothing happens.
    if (found != pointers.end()) PointerUp(found->first, found->second.position, time);
}

// Builds a new map, so swapping "D" and "K" loses neither. Keys not named keep their binding; if
// two end on one name, the later in key order wins.
void InputRouter::RenameKeys(const std::map<std::string, std::string, std::less<>>& renamed) {
    std::map<std::string, KeyBinding, std::less<>> moved;
    for (auto& [key, binding] : keys) {
        const auto to = renamed.find(key);
        moved[to == renamed.end() ? key : to->second] = binding;
    }
    keys = std::move(moved);
}

void InputRouter::SendBackKey() {
    if (taker) {
        const KeyTaker taken = std::exchange(taker, nullptr);
        // An empty answer means the choice was cancelled; neither signal below is raised.
        return taken(std::nullopt);
    }
    anyKey.Invoke("Escape");
    backKey.Invoke();
}

void InputRouter::SetTextFocus(Component* receiver) {
    // The qualifier is needed: inside the class, plain TextFocus names the member function.
    engine::TextFocus::Of(engine).Set(receiver);
}

TextReceiver* InputRouter::TextFocus() const {
    return engine::TextFocus::Of(engine).Receiver();
}

}  // namespace engine
