/*
 * Keeps one process-wide stack of weak layer entries, where opening appends and both ways of
 * closing work from the back.
 */
#include "game/common/GameLayerManager.h"

#include <algorithm>

#include "engine/core/Log.h"

std::vector<engine::Weak<engine::GameObject>>& GameLayerManager::layerList() {
    static std::vector<engine::Weak<engine::GameObject>> list;
    return list;
}

void GameLayerManager::Open(engine::GameObject& layer) {
    layer.SetActive(true);
    layerList().emplace_back(layer);
}

void GameLayerManager::CloseTop() {
    auto& list = layerList();
    if (list.empty()) {
        engine::LogWarning("GameLayerManager: no open layer to close");
        return;
    }
    engine::GameObject* layer = list.back().Get();
    // A gone entry is popped here because a search for null would match the lowest gone entry
    // instead of the top.
    if (!layer) {
        list.pop_back();
        return;
    }
    // The object's first entry goes: a layer opened twice stays listed once.
    list.erase(
        std::find_if(list.begin(), list.end(), [layer](const auto& entry) { return entry.Get() == layer; }));
    layer->SetActive(false);
}

// With A, B, A stacked, CloseTop hides A and leaves B, A; the next call here drops the hidden A
// and closes B.
bool GameLayerManager::CloseShowingTop() {
    auto& list = layerList();
    while (!list.empty() && !(list.back() && list.back()->ActiveInHierarchy())) list.pop_back();
    if (list.empty()) return false;
    CloseTop();
    return true;
}
