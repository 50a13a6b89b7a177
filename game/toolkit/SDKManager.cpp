#include "game/toolkit/SDKManager.h"

#include "engine/core/Engine.h"
#include "game/contract/ObjectNames.h"
#include "game/toolkit/AdmobManager.h"
#include "game/toolkit/FBManager.h"
#include "game/toolkit/PromoManager.h"

namespace TavrentTools {

void SDKManager::Awake() {
    _rootObj = gameObject();
    gameObject().GetEngine().DontDestroyOnLoad(gameObject());
    // Released before the objects go: the engine raises its quit event first.
    Own(gameObject().GetEngine().AddQuitListener(&SDKManager::ReleaseSingletons));
    InitSingletons();
}

void SDKManager::InitSingletons() {
    AddSingleton<AdmobManager>();
    AddSingleton<FBManager>();
    // The cross-promotion manager is up before any scene's cell starts, as cells reach it by
    // GetInstance.
    AddSingleton<PromoManager>();
}

void SDKManager::ClearCanvas() {
    engine::GameObject* canvas = gameObject().GetEngine().Find(ObjectNames::Canvas);
    if (!canvas) return;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) canvas->Child(i)->Destroy();
}

void SDKManager::ReleaseSingletons() {
    // Taken first: a release action that registers again does not run in this pass.
    const std::vector<std::function<void()>> actions = std::move(_singletonReleaseList);
    _singletonReleaseList.clear();
    for (auto action = actions.rbegin(); action != actions.rend(); ++action) (*action)();
}

}  // namespace TavrentTools
