#pragma once
// The song ids scores may be recorded for: those of the game's catalogue file, with what the
// server needs of each to check a replay on its chart; and the name of the song behind each
// video id, which names its cover.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace server {

class SongCatalogue {
public:
    struct Song {
        std::string chartName;  // the chart file's name without ".json": "<songName>-<difficulty>"
        int life = 10;          // a play's starting life ("hp")
    };

    SongCatalogue() = default;
    explicit SongCatalogue(std::unordered_set<std::string> songIds,
                           std::unordered_map<std::string, std::string> videoSongs = {})
        : songOfVideo(std::move(videoSongs)) {
        for (const std::string& id : songIds) songs.emplace(id, Song{});
    }

    // Reads {"songList":[{"songID":..,"videoID":..,"songName":..,"difficulty":..,"hp":..},...]};
    // nullopt with the fault in words when the file cannot be read, holds no song, or holds an
    // id that is not a plain identifier. A video id that is none, or a name that is no plain
    // file name, is left out of the videos.
    static std::optional<SongCatalogue> Load(const std::filesystem::path& file, std::string& fault);

    bool Contains(const std::string& songId) const { return songs.count(songId) > 0; }
    void ForEach(const std::function<void(const std::string&, const Song&)>& visit) const {
        for (const auto& [id, song] : songs) visit(id, song);
    }
    // The name of the song with this video; null for a video no song has.
    const std::string* SongOfVideo(const std::string& videoId) const;

private:
    std::unordered_map<std::string, Song> songs;
    std::unordered_map<std::string, std::string> songOfVideo;
};

}  // namespace server
