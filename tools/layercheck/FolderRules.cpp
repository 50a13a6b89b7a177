#include "tools/layercheck/FolderRules.h"

#include <algorithm>

namespace layercheck {
namespace {

struct FolderRule {
    std::string_view folder;
    std::vector<std::string_view> uses;  // folders, or whole trees ("engine")
};

// Arrows point one way: app -> game -> engine -> common. Within each tree a folder uses
// only the folders listed for it, so every list names folders further down the table.
// Keep README's "How the code is laid out" in step with this table.
const std::vector<FolderRule> Rules{
    // The little both programs share.
    FolderRule{"common", {}},

    // The engine: core at the bottom; platform, which holds the services and the desktop
    // wiring, at the top. No folder of the engine uses the game.
    FolderRule{"engine/core", {"common"}},
    FolderRule{"engine/audio", {"common", "engine/core"}},
    FolderRule{"engine/physics", {"common", "engine/core"}},
    FolderRule{"engine/services", {"common", "engine/core"}},
    FolderRule{"engine/social", {"common", "engine/core", "engine/services"}},
    FolderRule{"engine/render", {"common", "engine/core"}},
    FolderRule{"engine/ui", {"common", "engine/core", "engine/render"}},
    // Input routes pointers and keys to UI objects: it hit-tests the UI tree.
    FolderRule{"engine/input", {"common", "engine/core", "engine/render", "engine/ui"}},
    FolderRule{"engine/ads", {"common", "engine/core", "engine/services", "engine/ui"}},
    FolderRule{"engine/platform", {"common", "engine"}},

    // The game. play is the rules of a play as plain code, shared with the server, and
    // contract holds the texts: both at the bottom, using nothing of the engine. common
    // is what every subsystem uses; the subsystems follow, each over the ones before it;
    // scenes lay out all of them.
    FolderRule{"game/play", {"common"}},
    FolderRule{"game/contract", {}},
    FolderRule{"game/common", {"common", "engine", "game/play", "game/contract"}},
    FolderRule{"game/toolkit", {"common", "engine", "game/play", "game/contract", "game/common"}},
    FolderRule{"game/player",
               {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit"}},
    FolderRule{
        "game/online",
        {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit", "game/player"}},
    FolderRule{"game/library",
               {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit",
                "game/player", "game/online"}},
    FolderRule{"game/gameplay",
               {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit",
                "game/player", "game/online", "game/library"}},
    FolderRule{"game/shell",
               {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit",
                "game/player", "game/online", "game/library"}},
    FolderRule{"game/results",
               {"common", "engine", "game/play", "game/contract", "game/common", "game/toolkit",
                "game/player", "game/online", "game/library", "game/gameplay", "game/shell"}},
    FolderRule{"game/scenes", {"common", "engine", "game"}},

    // The programs: the game's main() over everything; the server shares only common and
    // the rules of a play (it plays uploaded replays back).
    FolderRule{"app", {"common", "engine", "game"}},
    FolderRule{"server", {"common", "game/play"}},
    // Content tools read the game's formats and each other's.
    FolderRule{"tools", {"common", "engine", "game", "tools"}},
};

// "engine" covers "engine/core"; "game/play" covers only itself.
bool Covers(std::string_view tree, std::string_view folder) {
    return folder == tree ||
           (folder.starts_with(tree) && folder.size() > tree.size() && folder[tree.size()] == '/');
}

const FolderRule* RuleFor(std::string_view folder) {
    auto found = std::find_if(Rules.begin(), Rules.end(),
                              [&](const FolderRule& rule) { return Covers(rule.folder, folder); });
    return found == Rules.end() ? nullptr : &*found;
}

}  // namespace

std::string FolderOf(std::string_view path) {
    std::string_view rest = path;
    const std::size_t first = rest.find('/');
    if (first == std::string_view::npos) return "";
    const std::string_view top = rest.substr(0, first);
    // engine/, game/ and tools/ are split into their folders; a file directly in them is the tree's own.
    if (top == "engine" || top == "game" || top == "tools") {
        const std::size_t second = rest.find('/', first + 1);
        if (second != std::string_view::npos) return std::string(rest.substr(0, second));
    }
    return std::string(top);
}

bool IsKnownFolder(std::string_view folder) {
    return RuleFor(folder) != nullptr;
}

bool MayInclude(std::string_view from, std::string_view to) {
    if (from == to) return true;
    const FolderRule* rule = RuleFor(from);
    if (!rule) return false;
    return std::any_of(rule->uses.begin(), rule->uses.end(),
                       [&](std::string_view tree) { return Covers(tree, to); });
}

std::vector<std::string_view> AllowedFor(std::string_view from) {
    const FolderRule* rule = RuleFor(from);
    return rule ? rule->uses : std::vector<std::string_view>{};
}

}  // namespace layercheck
