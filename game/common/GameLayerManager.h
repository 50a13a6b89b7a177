#pragma once
// The stack of open pop-up layers, shared by every scene and never cleared: the last entry
// is the top. Entries are weak: a layer left open when its scene went stays listed without
// its object, and closing such an entry only removes it.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"

class GameLayerManager {
public:
    GameLayerManager() = delete;

    static std::vector<engine::Weak<engine::GameObject>>& layerList();

    // Shows the layer and pushes it on the stack.
    static void Open(engine::GameObject& layer);
    // Hides the top layer and removes its object's first entry; an entry whose object is
    // gone is only removed. Nothing (logged) on an empty stack.
    static void CloseTop();
    // The back key's close: entries whose layer is gone or hidden are dropped from the top,
    // then the top layer still showing is closed. False when none is showing.
    static bool CloseShowingTop();
};
