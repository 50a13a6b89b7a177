/*
 * Keeps weak references to loading indicators and passes state changes on to them. Add and Remove
 * both drop dead entries as they go, so the list needs no separate cleanup.
 */
#include "game/online/ListenLoadingStatue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/online/LoadingAuto.h"

std::vector<engine::Weak<LoadingAuto>> ListenLoadingStatue::loadingAutos;

void ListenLoadingStatue::Add(LoadingAuto* mloadingAuto) {
    if (!mloadingAuto) return;
    std::erase_if(loadingAutos, [](const engine::Weak<LoadingAuto>& entry) { return !entry; });
    const bool known =
        std::any_of(loadingAutos.begin(), loadingAutos.end(),
                    [&](const engine::Weak<LoadingAuto>& entry) { return entry.Get() == mloadingAuto; });
    if (!known) loadingAutos.emplace_back(mloadingAuto);
}

void ListenLoadingStatue::Remove(LoadingAuto* mloadingAuto) {
    std::erase_if(loadingAutos, [&](const engine::Weak<LoadingAuto>& entry) {
        return !entry || entry.Get() == mloadingAuto;
    });
}

void ListenLoadingStatue::Notify() {
    engine::Log("监听中...");
    // An indicator may leave the registry while it is notified.
    const std::vector<engine::Weak<LoadingAuto>> registered = loadingAutos;
    // The copy still holds indicators removed during this round, so they are notified if alive;
    // Get is asked at each turn, which skips those destroyed by an earlier one.
    for (const auto& entry : registered) {
        if (LoadingAuto* indicator = entry.Get()) indicator->ChangeStatue();
    }
}
