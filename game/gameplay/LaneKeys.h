#pragma once
// The lanes' keys: each lane is held by a key and flicked by another, and as well by a
// gamepad button of each kind. Each drives a virtual pointer on its lane's key object, as a
// finger on it would; the input router keeps the bindings, this table says which key is
// whose. The table is the player's (rebound in the settings layer, kept in the player record
// by the keys' names): Load reads it, Assign and ResetToDefaults change and store it.
// Defaults: D F J K hold, E R U I flick; on a gamepad the d-pad's left and down and the face
// buttons X and A hold, the left trigger, left bumper, right bumper and right trigger flick.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class InputRouter;
}  // namespace engine

class LaneKeys {
public:
    using When = std::optional<double>;  // as InputRouter's: real seconds, now when left out

    enum class Role { Hold, Flick, PadHold, PadFlick };
    static constexpr int RoleCount = 4;

    explicit LaneKeys(engine::InputRouter& router) : router(router) {}

    // The lane's four keys drive pointers on `key` (lanes 1 to 4; others are logged).
    void Bind(int lane, engine::GameObject& key);
    // Every lane's hold and flick keys press `target`, as a tap on it (a screen that takes
    // taps on any lane key).
    void BindTaps(engine::GameObject& target);
    // Presses and holds the lane's key until Release; nothing while something is drawn over it.
    void Press(int lane, When time = {});
    void Release(int lane, When time = {});
    // Presses the key and drags up it, as a flick; ends at ReleaseFlick.
    void Flick(int lane, When time = {});
    void ReleaseFlick(int lane, When time = {});

    // ---- The table
    // The key of a role on a lane ("D", "Pad x"); empty for a lane that is not 1 to 4.
    static std::string_view Key(Role role, int lane);
    static std::string_view HoldKey(int lane) { return Key(Role::Hold, lane); }
    static std::string_view FlickKey(int lane) { return Key(Role::Flick, lane); }
    static std::string_view DefaultKey(Role role, int lane);
    // The player's table from the record: a key missing or unusable there is the default (a
    // damaged one is logged), and a table with a key on two places is the defaults.
    static void Load();
    // Gives the role on the lane `key`; where `key` was bound before gets this place's old key,
    // so no key is ever on two places. Stored at once; the router's bindings follow when given.
    static void Assign(Role role, int lane, std::string_view key, engine::InputRouter* bound = nullptr);
    static void ResetToDefaults(engine::InputRouter* bound = nullptr);
    // A key's name as the panels show it: "Pad x" is "Pad X", "Pad lefttrigger" "Pad LT".
    static std::string Caption(std::string_view key);
    // Counts the table's changes, so what shows it knows when to show it again.
    static int Changes();

private:
    engine::InputRouter& router;
};
