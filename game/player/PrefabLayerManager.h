#pragma once
// Prepares a pop-up layer the first time it is shown: "Setting" (the timing offset, the
// vibration switch; in the game scene the pause panel instead of the settings panel) or
// "Energy" (the buy offers below full energy, the full notice at it). Showing the layer
// again keeps what it showed.

#include <string>

#include "engine/core/Component.h"

class PrefabLayerManager : public engine::Component {
public:
    std::string layerName;  // "Setting" or "Energy"

    void Awake() override;
};
