#pragma once
// The lanes' keys: on the desktop D F J K hold lanes 1 to 4 and E R U I flick them. Each
// key drives a virtual pointer on its lane's key object, as a finger on it would; the
// input router keeps the bindings, this table says which key is whose.

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
class InputRouter;
}  // namespace engine

class LaneKeys {
public:
    using When = std::optional<double>;  // as InputRouter's: real seconds, now when left out

    explicit LaneKeys(engine::InputRouter& router) : router(router) {}

    // The lane's hold and flick keys drive pointers on `key` (lanes 1 to 4; others are logged).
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

    // The keyboard's names of the lane's keys; empty for a lane that is not 1 to 4.
    static std::string_view HoldKey(int lane);
    static std::string_view FlickKey(int lane);

private:
    engine::InputRouter& router;
};
