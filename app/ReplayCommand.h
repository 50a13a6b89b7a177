#pragma once
// --replay FILE: plays a replay back through the play core on its chart and prints the
// figures it earns as one JSON line. Exit 0 when they are the replay's own, 3 when something
// was judged otherwise (named on stderr), 1 when the file or its chart cannot be read.

#include <filesystem>

namespace engine {
class DataFolders;
}

int RunReplay(const std::filesystem::path& file, const engine::DataFolders& folders);
