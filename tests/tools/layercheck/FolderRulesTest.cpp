// The folder table's directions, on the pairs that make the layers.
#include <gtest/gtest.h>

#include "tools/layercheck/FolderRules.h"

namespace {

using layercheck::FolderOf;
using layercheck::MayInclude;

// engine, game and tools paths keep two levels of folder, while app and server paths keep one
// however deep the file lies. A file directly under game gives just "game", and a file at the root
// gives an empty name.
TEST(FolderRules, FolderOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"engine/core/Engine.h", "engine/core"},
        {"game/play/readers/OsuReader.cpp", "game/play"},
        {"game/CMakeLists.txt", "game"},
        {"app/demo/DemoScene.cpp", "app"},
        {"server/main.cpp", "server"},
        {"tools/songsynth/Synth.h", "tools/songsynth"},
        {"README.md", ""},
    };
    // The path is printed on failure because the rows share this one line.
    for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(FolderRules, ArrowsPointOneWay) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Several pairs appear in both directions, such as engine/ui and engine/render, so a rule that
    // allowed both ways would fail. common and game/common are separate folders: game/play may use
    // the first but not the second. The last row shows that a game/ prefix grants nothing by
    // itself, since game/gameplay may use engine/core and game/newfolder may not.
    const Case cases[] = {
        {"app", "game/scenes", true},
        {"game/gameplay", "engine/core", true},
        {"engine/core", "game/play", false},
        {"engine/ui", "game/common", false},
        {"engine/ui", "engine/render", true},
        {"engine/render", "engine/ui", false},
        {"engine/ui", "engine/input", false},
        {"engine/core", "engine/services", false},
        {"engine/platform", "engine/social", true},
        {"game/play", "engine/core", false},
        {"game/play", "engine/audio", false},
        {"game/play", "game/common", false},
        {"game/play", "common", true},
        {"game/common", "game/play", true},
        {"game/common", "game/player", false},
        {"game/library", "game/player", true},
        {"game/player", "game/library", false},
        {"game/results", "game/shell", true},
        {"game/library", "game/shell", false},
        {"server", "game/play", true},
        {"server", "game/common", false},
        {"server", "engine/core", false},
        {"tools/contentcheck", "tools/songsynth", true},
        {"game/newfolder", "engine/core", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

// One two-level name and one single-level name are tried.
TEST(FolderRules, AFolderAlwaysUsesItself) {
    EXPECT_TRUE(MayInclude("game/contract", "game/contract"));
    EXPECT_TRUE(MayInclude("common", "common"));
}

}  // namespace
