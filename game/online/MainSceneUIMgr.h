#pragma once
// The main scene's way to its daily check-in mask: the child "DailyCheckMask" of the object
// it sits on, looked up on first use. It lives with the check-in, below the main scene's
// library, so the automatic check reaches the panel without using the folder above it.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

class MainSceneUIMgr : public engine::Component {
public:
    // The component of the current main scene; null in any other scene.
    static MainSceneUIMgr* Instance();
    // Null, and logged, when the object has no such child.
    engine::GameObject* DailyCheckMask();

    void Awake() override;

private:
    static engine::Weak<MainSceneUIMgr> instance;
    engine::Weak<engine::GameObject> dailyCheckMask;
};
