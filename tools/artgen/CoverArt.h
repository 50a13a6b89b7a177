#pragma once
// Song covers: one picture per song, its own colours and motif, title and artist below.

#include <filesystem>
#include <string>

namespace artgen {

// index picks colours and motif so no two songs of the list look alike.
bool DrawCover(const std::string& title, const std::string& artist, int bpm, int index,
               const std::filesystem::path& file);

}  // namespace artgen
