#pragma once
// The energy layer "EnergyMask", hidden, for the scenes that offer energy: under "Frame" one
// unit for coins or two for a video ("panel_getEnergyBg"), or the notice that energy is full
// ("EnergyPanel/img_isFull_bg"), and a close button.

#include <functional>

namespace engine {
class GameObject;
}

class EnergyLayerTemplate {
public:
    EnergyLayerTemplate() = delete;

    // Builds "EnergyMask" under parent; its close button runs onClose.
    static engine::GameObject& Build(engine::GameObject& parent, std::function<void()> onClose);
};
