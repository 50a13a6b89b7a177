#pragma once
// Songs by identifier, for the music packs. Filled from the catalogue when it loads.

#include <cstddef>
#include <optional>
#include <string_view>

#include "game/library/SongInfo.h"

class SongInfoManager {
public:
    SongInfoManager() = delete;

    // Replaces the dictionary by an empty one sized for capacity songs.
    static void Init(std::size_t capacity);
    // Stores info under its songID, replacing a record already there.
    static void Add(SongInfo info);
    // The record stored under songID, or none.
    static std::optional<SongInfo> GetInfo(std::string_view songID);
};
