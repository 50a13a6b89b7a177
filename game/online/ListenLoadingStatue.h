#pragma once
// The registry of on-screen loading indicators that follow ServerMgr's loading state.

#include <vector>

#include "engine/core/Weak.h"

class LoadingAuto;

class ListenLoadingStatue {
public:
    ListenLoadingStatue() = delete;

    // Once per indicator; a second Add of the same one changes nothing.
    static void Add(LoadingAuto* mloadingAuto);
    static void Remove(LoadingAuto* mloadingAuto);
    // Every registered indicator still alive shows the current state, in registration order.
    static void Notify();

private:
    static std::vector<engine::Weak<LoadingAuto>> loadingAutos;
};
