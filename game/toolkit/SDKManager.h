#pragma once
// The toolkit's bootstrap: the component on the start scene's root object. When the root
// object first becomes active it is kept across scene loads and the toolkit's managers are
// registered on it, each initialised once; when the application quits they are released in
// the reverse order of registration.

#include <concepts>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "game/toolkit/Singleton.h"

namespace TavrentTools {

class SDKManager : public engine::Component {
public:
    // Bootstrap: stores and keeps the root object, then InitSingletons.
    void Awake() override;

    // Registers manager T on the root object: attach, SetInstance, Init, and a release
    // action. A T already on the root object is left alone.
    template <class T>
    requires std::derived_from<T, Singleton<T>>
    static void AddSingleton() {
        engine::GameObject* root = _rootObj.Get();
        if (!root) {
            engine::LogError("SDKManager: the root object is not up yet; no manager registered");
            return;
        }
        if (root->GetComponent<T>()) return;
        T& manager = root->AddComponent<T>();
        manager.SetInstance(&manager);
        manager.Init();
        _singletonReleaseList.push_back([handle = engine::Weak<T>(manager)] {
            if (T* alive = handle.Get()) alive->Release();
        });
    }

    // The manager T on the root object, registered first when it is not there; null
    // (logged) before the bootstrap.
    template <class T>
    requires std::derived_from<T, Singleton<T>>
    static T* GetSingleton() {
        engine::GameObject* root = _rootObj.Get();
        if (!root || !root->GetComponent<T>()) AddSingleton<T>();
        return root ? root->GetComponent<T>() : nullptr;
    }

    // Registers the toolkit's managers, in order.
    static void InitSingletons();
    // The bootstrap has run and its root object lives.
    static bool IsUp() { return _rootObj.IsAlive(); }

    // Destroys every child of the scene object "Canvas" (for a scene's button to bind).
    void ClearCanvas();

private:
    // Runs the release actions from the last registered to the first.
    static void ReleaseSingletons();

    static inline engine::Weak<engine::GameObject> _rootObj;
    static inline std::vector<std::function<void()>> _singletonReleaseList;
};

}  // namespace TavrentTools
