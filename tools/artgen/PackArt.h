#pragma once
// Music-pack pictures: the covers of the pack's first songs as a 2 x 2 mosaic, with a
// record where a pack has fewer than four. The game writes the pack's name beside it.

#include <filesystem>
#include <vector>

namespace artgen {

// songCovers: the pack's song covers (already drawn), in pack order.
bool DrawPackCover(const std::vector<std::filesystem::path>& songCovers, int index,
                   const std::filesystem::path& file);

}  // namespace artgen
