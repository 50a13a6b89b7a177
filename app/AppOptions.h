#pragma once
// The game's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;               // no window: software rendering offscreen, fixed 1/60 s frames
    int windowWidth = 540;               // window width in pixels
    int windowHeight = 960;              // window height in pixels
    bool windowSizeNamed = false;        // --window was given: it wins over the size kept from the last run
    std::filesystem::path screenshot;    // PNG of frame `frames` written here; empty: none
    int frames = 0;                      // stop after this many frames; 0: run until closed
    double screenshotAt = 0;             // --screenshot-at: seconds of the song to stop at; 0: none
    std::string scene;                   // scene to open first; empty: the game's first scene
    std::filesystem::path dataDir;       // persistent data folder; empty: the default
    std::filesystem::path settingsFile;  // settings overriding the shipped ones; empty: none
    std::string playSong;                // --play: song identifier to play at once; empty: none
    bool autoplay = false;               // --autoplay: the play is played by the machine
    bool autoplayMisses = false;         // --autoplay-misses: the machine lets every note pass
    bool figures = false;                // --figures: the player plays; the figures are printed at the end
    int frameRate = 0;                   // --frame-rate: target frames per second; 0: the game's own
    double rate = 0;                     // --rate: the music's rate for the play; 0: the player's setting
    std::filesystem::path assets;        // --assets: the shipped assets folder; empty: looked for
    std::filesystem::path replayFile;    // --replay: a replay to play back headless; empty: none
    std::vector<std::filesystem::path> importPaths;  // --import: songs to copy into the songs folder
    std::vector<std::filesystem::path> songFolders;  // --songs: more folders of songs from outside
    bool importJson = false;  // --json: the import's report as one JSON object per chart
    bool verbose = false;     // --verbose: every log line on the terminal, not only problems
    bool help = false;        // --help: print the usage and exit
    bool version = false;     // --version: print the version and exit
};

// Parses the arguments after the program name; nullopt and a logged message on a bad one.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& arguments);
// The --help text.
std::string AppUsage();
// The --version text.
std::string AppVersion();
