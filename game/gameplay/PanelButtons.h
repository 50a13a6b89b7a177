#pragma once
// The play scene's panel buttons pressed as a finger would, for whoever plays in the
// player's place (the autoplayer, a watched replay).

namespace engine {
class InputRouter;
}

class PanelButtons {
public:
    PanelButtons() = delete;

    static constexpr int Pointer = 90;  // a finger id of its own for panel buttons

    // Clicks the button at `path` under "Canvas" when it is showing; true when clicked.
    static bool Click(engine::InputRouter& input, const char* path);
    // Declines the extra-life offer, else presses start, whichever is showing.
    static void StartPlay(engine::InputRouter& input);
};
