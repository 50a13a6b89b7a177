#pragma once
// A play started from the command line (--play SONG_ID), as a song's play button starts
// one: the catalogue is loaded, a new player's first-run values and the chosen song written
// into the record (no energy is taken) and "GameScene" opened.

#include <string_view>

namespace engine {
class DataFolders;
class Engine;
}  // namespace engine

class PlayLaunch {
public:
    PlayLaunch() = delete;

    // Loads the song catalogue (and the songs from outside) once; false (logged) when it
    // cannot be read.
    static bool LoadCatalogue(const engine::DataFolders& folders);
    // Registers the game scene, loads the catalogue and opens the play; false (logged)
    // when the catalogue cannot be read or does not hold the song.
    static bool Start(engine::Engine& engine, const engine::DataFolders& folders, std::string_view songId);
    // The play has ended and the result screen has run its countdown to the end buttons.
    static bool IsOver();
    // The play's song has played at least `seconds`.
    static bool HasPlayed(double seconds);
    // The play's loading failed: its chart cannot be read, or the failure panel is up (its
    // music is missing).
    static bool LoadFailed();
};
