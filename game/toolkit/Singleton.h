#pragma once
// The base of every toolkit manager: one registered instance per manager type, reached
// through GetInstance. Only SDKManager::AddSingleton makes and registers one.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace TavrentTools {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; null before registration (and once it was destroyed).
    static T* GetInstance() { return _instance.Get(); }

    // Registers t unless an instance is registered already: the first one stays.
    void SetInstance(T* t) {
        if (!_instance) _instance = t;
    }

    // Called once right after registration.
    virtual void Init() {}
    // Called when the application quits.
    virtual void Release() {}

private:
    static inline engine::Weak<T> _instance;
};

}  // namespace TavrentTools
