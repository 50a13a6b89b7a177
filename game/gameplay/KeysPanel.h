#pragma once
// The settings layer's keys panel: a button per lane and kind of key shows the key bound
// there; pressing it waits for the next key or gamepad button, which takes the place (a key
// bound elsewhere swaps), and Escape cancels. "Reset to defaults" brings back the defaults.
// In a play the lanes' bindings follow at once.

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/NoteManager.h"

namespace engine {
class Text;
}

class KeysPanel : public engine::Component {
public:
    static constexpr int Places = LaneKeys::RoleCount * NoteManager::LaneCount;

    struct Parts {
        // The captions of the place buttons, role by role, lane by lane.
        std::array<engine::Weak<engine::Text>, Places> keys;
        engine::Weak<engine::Text> prompt;  // what the panel waits for
    } parts;

    // Waits for the key of that place.
    void Choose(LaneKeys::Role role, int lane);
    void ResetToDefaults();
    // The table as the record has it, nothing waited for.
    void OnEnable() override;
    void OnDisable() override;
    void ShowKeys();

private:
    void Cancel();
    std::optional<int> choosing;  // the place waited for
};
