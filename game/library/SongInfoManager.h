#pragma once
// Songs by identifier, for the music packs. Filled from the catalogue when it loads; a
// text of song records can be added with ParseData.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/library/SongInfo.h"

class SongInfoManager {
public:
    SongInfoManager() = delete;

    // The "songList" member of a song text, as JSON text.
    struct SongList {
        std::string songList;
    };

    // Replaces the dictionary by an empty one sized for capacity songs.
    static void Init(std::size_t capacity);
    // Stores info under its songID, replacing a record already there.
    static void Add(SongInfo info);
    // The record stored under songID, or none.
    static std::optional<SongInfo> GetInfo(std::string_view songID);

    // Adds the records of {"songList": [...]}, whose elements carry SongInfo's member names,
    // in order. Stops at the first element it cannot read, logging why; the records added
    // before it stay. False when it stopped early or the text is no song text.
    static bool ParseData(std::string_view data);
    // Sets the cover address of a stored record; nothing when songID is not stored.
    static void AddSongInfo_Image_url(std::string_view songID, std::string url);
    // The JSON array the text holds; none for the JSON null, and none with fault set for a
    // text that is not JSON or not an array.
    static std::optional<nlohmann::json> GetToJsonList(std::string_view json, std::string* fault = nullptr);
};
