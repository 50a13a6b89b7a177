#pragma once
// Reads every source file below the checked folders and reports each quoted include that
// goes against the folder rules.

#include <filesystem>
#include <string>
#include <vector>

namespace layercheck {

struct WrongInclude {
    std::string file;     // relative to the root: "engine/core/Engine.h"
    int line = 0;         // 1-based
    std::string include;  // the included path as written: "game/library/SongInfo.h"
    std::string reason;   // which folder may not use which
};

// Every wrong include below root's checked folders (common, engine, game, app, server,
// tools), in path then line order. Tests and benchmarks may include anything.
std::vector<WrongInclude> ScanTree(const std::filesystem::path& root);

// "engine/core/Engine.h:17: #include \"game/x/Y.h\": engine/core may not use game/x ..."
std::string Describe(const WrongInclude& wrong);

}  // namespace layercheck
