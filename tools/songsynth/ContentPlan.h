#pragma once
// Everything the content is made from: the catalogue and the song sources it names.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/songsynth/Catalogue.h"
#include "tools/songsynth/SongSource.h"

namespace songsynth {

struct ContentPlan {
    CatalogueSource catalogue;
    std::map<std::string, Song> songs;  // by source stem
};

struct TextFile {
    std::filesystem::path path;  // relative to the assets folder
    std::string text;
};

// Reads songsDir/catalogue.json and songsDir/<source>.song for every song it lists or
// names as extra music.
std::optional<ContentPlan> LoadPlan(const std::filesystem::path& songsDir, std::string& error);

// Charts, catalogue and music-pack resource, exactly as they ship.
std::vector<TextFile> TextContent(const ContentPlan& plan);

// Where the generated files go inside the assets folder.
std::filesystem::path ChartPath(const std::string& chartName);
std::filesystem::path MusicPath(const std::string& songName);
std::filesystem::path SoundPath(const std::string& effect);

}  // namespace songsynth
