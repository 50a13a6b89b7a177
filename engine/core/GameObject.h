#pragma once
// A scene object: name, parent, ordered children, active flag, transform, components.
// Objects are made by the Engine (CreateObject, Instantiate, scene builders) and owned
// by their parent; Destroy takes effect at the end of the frame.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject final : public Trackable {
public:
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform& transform() { return placement; }
    const Transform& transform() const { return placement; }
    Engine& GetEngine() const { return engine; }

    // ---- Hierarchy
    // nullptr at the top level of the scene (or of the persistent objects).
    GameObject* Parent() const;
    std::size_t ChildCount() const { return children.size(); }
    GameObject* Child(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves under newParent (nullptr: top level), last among its children. With
    // keepWorldPlacement the world placement stays, else the local values stay.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = true);
    bool IsChildOf(const GameObject& ancestor) const;

    // ---- Activation: OnEnable/OnDisable follow changes of ActiveInHierarchy.
    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    // ---- Components
    // Constructs T(args...) on this object; Awake and OnEnable run at once when the
    // object is active (or when the scene or template being built is complete).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& component : components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }
    // This object first, then its descendants depth-first; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (auto& child : children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const { return *components[index]; }

    // ---- Lookup
    // Relative path below this object ("a/b" = child "a", then its child "b"); finds
    // inactive objects too. nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;

    // ---- Lifetime
    // Destroys this object and its subtree at the end of the frame (step 8).
    void Destroy();
    bool IsDestroyPending() const { return destroyPending; }
    // Lives under the persistent root (survives scene loads).
    bool IsPersistent() const;

private:
    friend class Engine;
    friend class Component;

    GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (auto& child : children) child->CollectInChildren(found, includeInactive);
    }

    Engine& engine;
    std::string name;
    Transform placement{*this};
    GameObject* parent = nullptr;  // a hidden root at the top level
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyPending = false;
    bool building = false;  // made inside a scene or template build not yet finished
    bool isRoot = false;    // one of the engine's hidden roots
};

}  // namespace engine
