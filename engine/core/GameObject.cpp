/*
 * Keeps the object tree consistent: a parent owns its children through unique pointers while a
 * child points back with a raw one, so a move has to update both sides. Top-level objects hang
 * under hidden roots, which Parent reports as null and which cannot be moved, deactivated or
 * destroyed. Changes that affect activation are stored here first, then passed to the engine to
 * bring the flags up to date; destruction is only queued.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
    return parent && !parent->isRoot ? parent : nullptr;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
    if (!parent) return 0;
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent) return;
    auto& siblings = parent->children;
    const std::size_t from = SiblingIndex();
    // This object is itself among the siblings, so size() - 1 cannot underflow, and an index past
    // the end means the last place. The rotation shifts only the objects in between: moving B from
    // 1 to 3 in A B C D gives A C D B.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->children.size() - 1 : 0);
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement) {
    if (isRoot) return;
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        LogError("SetParent: \"" + name + "\" cannot go under itself or its own child");
        return;
    }
    GameObject* top = this;
    while (top->parent && !top->parent->isRoot) top = top->parent;
    // Without a new parent the object goes under the hidden root it already lives below, so a
    // persistent object stays persistent.
    GameObject* target = newParent ? newParent : top->parent;
    if (target == parent) return;

    const Matrix4 world = placement.LocalToWorld();
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    // Ownership is moved out before the slot is erased; erasing a slot that still held the pointer
    // would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    target->children.push_back(std::move(self));
    parent = target;
    if (keepWorldPlacement) placement.SetWorldMatrix(world);
    engine.RefreshActivation(*this);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (GameObject* up = parent; up; up = up->parent)
        if (up == &ancestor) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || isRoot) return;
    activeSelf = value;
    engine.RefreshActivation(*this);
}

namespace {

GameObject* FindPath(const GameObject& from, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    // For "a/b" the head is "a" and the rest "/b", whose slash the next call strips. An empty path
    // here means the steps before it matched.
    if (path.empty()) return const_cast<GameObject*>(&from);
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    // Several children may share a name: try each.
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        GameObject* child = from.Child(i);
        if (child->Name() != head) continue;
        if (GameObject* found = FindPath(*child, rest)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view path) const {
    // FindPath would answer an empty path with this object itself.
    if (path.empty()) return nullptr;
    return FindPath(*this, path);
}

void GameObject::Destroy() {
    if (destroyPending || isRoot) return;
    destroyPending = true;
    engine.QueueDestroy(*this);
}

bool GameObject::IsPersistent() const {
    const GameObject* top = this;
    while (top->parent) top = top->parent;
    return top == engine.persistentRoot.get();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner = this;
    components.push_back(std::move(component));
    // During a build the component is only stored; activation waits until the tree is complete.
    // The owner is set by now, so callbacks can reach the object.
    if (activeInHierarchy && !building) engine.Activate(attached);
}

}  // namespace engine
