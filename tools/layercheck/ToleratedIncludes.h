#pragma once
// Includes against the folder rules that are known and being removed. The list only shrinks:
// nothing new joins it.

#include <string_view>

namespace layercheck {

// True when this include of this file (both relative to the root) is on the list.
bool IsTolerated(std::string_view file, std::string_view include);

}  // namespace layercheck
