#pragma once
// A replay watched in the game: the play scene opens on its song and plays it through the
// lanes' keys in the player's place, keeping nothing of it (no record, no upload, no
// replay), and then the scene it was opened from comes back.

#include <optional>
#include <string>

#include "game/play/Replay.h"

class ReplayWatch {
public:
    ReplayWatch() = delete;

    // Chooses the replay's song and opens the play scene on it; afterwards `returnTo`
    // opens. False (logged) when the song is not in the catalogue.
    static bool Start(play::Replay replay, std::string returnTo);
    // Opens the play scene on the song already chosen, driven by the replay.
    static void Open(play::Replay replay, std::string returnTo);
    // The replay the opening play scene is to play, handed over once.
    static std::optional<play::Replay> Take();
    // The scene a watched play goes back to; marks the coming back.
    static std::string SceneAfter();
    // Whether the scene now opening comes back from a watched replay; asked once.
    static bool TakeReturned();
};
