#pragma once
// The shop window: which songs ship, at which difficulties, how each one is unlocked, and
// the music packs. Read from tools/songs/catalogue.json; written as the game's catalogue
// (songLib.json) and music-pack resource (interface.json).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/songsynth/SongSource.h"

namespace songsynth {

struct Unlock {
    std::string difficulty;  // "easy", "normal" or "hard"
    int coins = 0;           // price; 0 = not sold
    int stars = 0;           // star threshold; 0 = none
    bool video = false;      // locked behind a rewarded video
};

struct CatalogueSong {
    std::string source;           // song source stem in tools/songs
    std::string id;               // identifier stem; the difficulty's letter is appended
    std::string video;            // video identifier on the video service
    bool serverCover = false;     // cover downloaded from the companion server
    std::vector<Unlock> unlocks;  // one per shipped difficulty
};

struct PackSource {
    std::string id;
    std::string name;
    std::vector<std::string> songs;  // identifier stems
};

struct PackVersion {
    std::string version;
    std::vector<PackSource> packs;
};

struct CatalogueSource {
    std::string coverServer;          // base address of downloadable covers, ends with "/"
    std::map<std::string, int> life;  // starting life per difficulty
    std::vector<CatalogueSong> songs;
    std::vector<PackVersion> versions;
    std::vector<std::string> extraMusic;  // song sources rendered as music only (the title theme)
};

std::optional<CatalogueSource> LoadCatalogue(const std::filesystem::path& file, std::string& error);

// Full identifier of one difficulty: the stem and the difficulty's first letter.
std::string SongId(const std::string& stem, const std::string& difficulty);

// The cover address of a song, or empty when the cover ships with the game only.
std::string CoverUrl(const CatalogueSource& catalogue, const CatalogueSong& song);

// The catalogue text; songs maps source stems to the parsed sources.
std::string SongLibJson(const CatalogueSource& catalogue, const std::map<std::string, Song>& songs);
std::string InterfaceJson(const CatalogueSource& catalogue);
// The shipped picture of a pack, by resource name ("PackCover/" + its id); artgen draws it.
std::string PackCoverName(const PackSource& pack);

}  // namespace songsynth
