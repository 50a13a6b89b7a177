#pragma once
// Behaviour attached to a GameObject. Lifecycle: Awake (first activation), OnEnable,
// Start (before its first Update), Update every frame while active and enabled,
// OnDisable, OnDestroy. Input, trigger and animation layers only route to the hooks.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/PointerEvent.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Trackable.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool Enabled() const { return enabled; }
    // OnEnable/OnDisable follow when the object is active in the hierarchy.
    void SetEnabled(bool value);
    // Enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // ---- Lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- Pointer events (routed by the input layer)
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // ---- Trigger volumes (routed by the trigger layer)
    virtual void OnTriggerEnter(GameObject&) {}
    virtual void OnTriggerExit(GameObject&) {}

    // ---- Timers that end with this component (see Timers)
    Subscription After(double seconds, std::function<void()> action, bool ignoreTimeScale = false);
    Subscription Every(double interval, std::function<void()> action, bool ignoreTimeScale = false);
    Subscription EveryFrame(std::function<void()> action);
    // Disposes the subscription when this component is destroyed.
    void Own(Subscription subscription);

    // ---- Routines owned by this component: its destruction destroys their frames.
    // Runs the routine at once up to its first wait.
    Subscription StartRoutine(Routine routine);
    void StopRoutine(Subscription& routine) { routine.Dispose(); }
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;         // Awake ran
    bool live = false;           // OnEnable ran without a matching OnDisable
    bool started = false;        // Start ran
    std::size_t updateSlot = 0;  // index in the engine's update list while live
    std::vector<Subscription> owned;
};

}  // namespace engine
