#pragma once
// The interface pictures of every scene, drawn in the house style for a 720 x 1280 portrait
// layout. Names are listed so the checker and the report can name them.

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// File names (without ".png") written into the UI folder.
const std::vector<std::string>& UiPictureNames();

// Draws every UI picture into folder; false when one cannot be written.
bool DrawUi(const std::filesystem::path& folder);

}  // namespace artgen
