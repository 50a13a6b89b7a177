/*
 * Switches the marks of a loading indicator to match the state ServerMgr holds. ChangeStatue reads
 * that state and picks the matching handler; it is reached from a delayed call after Awake, from
 * OnEnable and from ListenLoadingStatue's notifications. IsDestory decides whether the indicator
 * registers in Awake or at each OnEnable.
 */
#include "game/online/LoadingAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/ListenLoadingStatue.h"
#include "game/online/ServerMgr.h"

namespace {

const char* StateName(ServerMgr::Loading state) {
    switch (state) {
        case ServerMgr::Loading::Loading:
            return "Loading";
        case ServerMgr::Loading::LoadSuccess:
            return "LoadSuccess";
        case ServerMgr::Loading::LoadFaild:
            return "LoadFaild";
    }
    return "Loading";
}

// A missing container or child is ignored, so an indicator with a single mark still works.
void ShowChild(engine::GameObject* container, std::size_t index, bool shown) {
    if (!container) return;
    if (engine::GameObject* child = container->Child(index)) child->SetActive(shown);
}

}  // namespace

void LoadingAuto::Awake() {
    if (IsDestory) ListenLoadingStatue::Add(this);
    After(0.25, [this] { ChangeStatue(); });
}

void LoadingAuto::OnEnable() {
    // Registration has to precede ChangeStatue below: if the state is already a failure,
    // Loading_Faild takes the indicator out again, and the reverse order would leave it
    // registered.
    if (!IsDestory) ListenLoadingStatue::Add(this);
    if (engine::GameObject* container = mLoading.Get()) {
        // Both marks start hidden because Loading only turns child 0 on and would leave an earlier
        // failure mark showing.
        for (std::size_t i = 0; i < container->ChildCount(); ++i) container->Child(i)->SetActive(false);
    }
    ChangeStatue();
}

void LoadingAuto::OnDestroy() {
    ListenLoadingStatue::Remove(this);
}

void LoadingAuto::ChangeStatue() {
    const ServerMgr::Loading state = ServerMgr::Instance().mLoading();
    // A state of normal play: the log file's, not the terminal's.
    engine::Log(StateName(state));
    switch (state) {
        case ServerMgr::Loading::Loading:
            Loading();
            break;
        case ServerMgr::Loading::LoadFaild:
            Loading_Faild();
            break;
        case ServerMgr::Loading::LoadSuccess:
            Loading_Success();
            break;
    }
}

void LoadingAuto::Loading() {
    ShowChild(mLoading.Get(), 0, true);
}

void LoadingAuto::Loading_Faild() {
    engine::Log("Faild");
    ShowChild(mLoading.Get(), 0, false);
    ShowChild(mLoading.Get(), 1, true);
    // From here the indicator hears no more changes until it is enabled again. This can happen
    // inside Notify, which therefore walks a copy of the registry.
    if (!IsDestory) RemoveListen();
}

void LoadingAuto::Loading_Success() {
    engine::GameObject* container = mLoading.Get();
    if (!container) return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) container->Child(i)->SetActive(false);
}

void LoadingAuto::RemoveListen() {
    ListenLoadingStatue::Remove(this);
}
