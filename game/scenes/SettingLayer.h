#pragma once
// The settings layer "SettingMask", one template for the main scene (its settings panel:
// timing offset, scroll speed, vibration, visual offset, hit-error bar, calibration) and the
// game scene (its pause panel: resume, home, restart, settings). Its PrefabLayerManager shows
// the right panel in each scene.

#include <functional>

namespace engine {
class GameObject;
}

class SettingLayer {
public:
    SettingLayer() = delete;

    // What the buttons do beyond the layer's own PrefabButtonController; an empty resume
    // closes like the close button, an empty home or restart is the controller's own.
    struct Actions {
        std::function<void()> close = {};      // the settings panel's close button
        std::function<void()> calibrate = {};  // "Calibrate timing"; empty: no such button
        std::function<void()> resume = {};     // the pause panel's buttons
        std::function<void()> home = {};
        std::function<void()> restart = {};
    };

    // Builds the hidden layer filling `parent`; `scale` fits its 720-wide frame to the
    // parent's layout width.
    static engine::GameObject& Build(engine::GameObject* parent, const Actions& actions, float scale);
};
