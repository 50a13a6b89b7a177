#pragma once
// A handle that knows whether its object or component still exists. Anything that may
// outlive its target (callbacks, routines, layer stacks) holds one and checks it.

#include <memory>
#include <type_traits>

#include "engine/core/Trackable.h"

namespace engine {

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : target(target) {
        if (target) token = static_cast<const Trackable*>(target)->Token();
    }
    Weak(T& target) : Weak(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Weak<U>& other) : target(other.Get()) {
        if (target) token = static_cast<const Trackable*>(target)->Token();
    }

    // The target, or nullptr once it was destroyed.
    T* Get() const { return token.expired() ? nullptr : target; }
    bool IsAlive() const { return !token.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() { *this = Weak(); }

private:
    T* target = nullptr;
    std::weak_ptr<const void> token;
};

class GameObject;
using ObjectHandle = Weak<GameObject>;

}  // namespace engine
