#pragma once
// Song covers must tell the songs apart: each is reduced to a coarse map of where its edges
// lie (the title band below is left out), so a recolour of another cover is found.

#include <filesystem>
#include <optional>
#include <vector>

namespace contentcheck {

struct CoverPrint {
    std::vector<double> cells;  // edge strength per grid cell
};

// The print of a PNG file, or nothing when it cannot be decoded.
std::optional<CoverPrint> PrintCover(const std::filesystem::path& png);

// Correlation of two prints: 1 = the same shapes in the same places, 0 = unrelated.
double CoverLikeness(const CoverPrint& a, const CoverPrint& b);

// Above this two covers read as the same picture in a song list.
constexpr double MaxCoverLikeness = 0.9;

}  // namespace contentcheck
