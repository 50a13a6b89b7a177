#pragma once
// Plays the running chart through the lane keys of the input router, as a player would:
// it answers the extra-life offer and presses start, presses each tap and hold head at the
// very moment its centre reaches the judgement volume's centre (an event stamped between
// the last frame and this one), flicks flicks, and keeps a hold down until its body is
// completed. Run it once per frame before the frame's input is used (an input-phase hook).

#include <array>
#include <string>

#include "engine/core/Weak.h"

namespace engine {
class GameObject;
class InputRouter;
}  // namespace engine
class ButtonManager;

class AutoPlayer {
public:
    explicit AutoPlayer(engine::InputRouter& input) : input(input) {}

    // One frame's decisions.
    void Tick();
    // The play's figures as one JSON line: score, perfect, cool, miss, maxCombo, stars,
    // holdTicks, and the mean and standard deviation of the presses' signed errors (ms).
    static std::string FiguresJson();

private:
    enum class Key { Up, Tapped, Flicked, Holding };
    // Clicks the button at `path` under "Canvas" when it is showing; true when clicked.
    bool Click(const char* path);
    void PlayLane(int lane, double now, double trackNow);
    // The lane's key, found once per scene.
    ButtonManager* Button(int lane);

    engine::InputRouter& input;
    std::array<Key, 4> keys{Key::Up, Key::Up, Key::Up, Key::Up};
    std::array<engine::Weak<ButtonManager>, 4> buttons;
};
