/*
 * Gives access to the daily check-in mask through a weak static reference that Awake points at the
 * newest component. Until Awake has run, and after the component is destroyed, Instance returns
 * null.
 */
#include "game/online/MainSceneUIMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/contract/ObjectNames.h"

engine::Weak<MainSceneUIMgr> MainSceneUIMgr::instance;

MainSceneUIMgr* MainSceneUIMgr::Instance() {
    return instance.Get();
}

engine::GameObject* MainSceneUIMgr::DailyCheckMask() {
    // Only a successful lookup is kept, so a missing child is searched for and logged at every
    // call.
    if (!dailyCheckMask) {
        dailyCheckMask = gameObject().Find(ObjectNames::DailyCheckMask);
        if (!dailyCheckMask) engine::LogError("MainSceneUIMgr: no \"DailyCheckMask\".");
    }
    return dailyCheckMask.Get();
}

void MainSceneUIMgr::Awake() {
    instance = this;
}
