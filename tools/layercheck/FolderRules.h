#pragma once
// Which folder may include which: the allowed directions between the folders of the tree.

#include <string>
#include <string_view>
#include <vector>

namespace layercheck {

// The folder a path belongs to, as the rules name it: "engine/core", "game/play", "app",
// "server", "tools/songsynth". Deeper folders belong to theirs ("game/play/readers/X.h" is
// "game/play"); a file at the top of the tree belongs to "".
std::string FolderOf(std::string_view path);

// True when the table has an entry for the folder.
bool IsKnownFolder(std::string_view folder);

// True when code in `from` may include a header of `to`. A folder always uses itself.
bool MayInclude(std::string_view from, std::string_view to);

// The folders the table lets `from` use, for the messages.
std::vector<std::string_view> AllowedFor(std::string_view from);

}  // namespace layercheck
