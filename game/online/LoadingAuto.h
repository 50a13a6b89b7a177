#pragma once
// An on-screen loading indicator: child 0 of its container is the "loading" mark, child 1
// the "failed" mark. It follows ServerMgr's loading state.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"

class LoadingAuto : public engine::Component {
public:
    LoadingAuto(engine::GameObject* container = nullptr, bool isDestory = true)
        : mLoading(container), IsDestory(isDestory) {}

    // ---- Lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the current state of ServerMgr.
    void ChangeStatue();
    void Loading();
    void Loading_Faild();
    void Loading_Success();
    void RemoveListen();

    engine::ObjectHandle mLoading;  // the container of the two marks
    bool IsDestory;                 // true: registered once for good; false: while enabled, until a failure
};
