#pragma once
// The program's icon for desktop menus: the logo's four lane bars over a judgement line on
// the house panel, drawn at each size the freedesktop icon theme wants.

#include <filesystem>
#include <vector>

namespace artgen {

// The square sizes drawn, in pixels.
const std::vector<int>& AppIconSizes();

// Writes folder/fourbeat-<size>.png for every size; false when one cannot be written.
bool DrawAppIcons(const std::filesystem::path& folder);

}  // namespace artgen
