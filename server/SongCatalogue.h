#pragma once
// The song ids scores may be recorded for: those of the game's catalogue file; and the
// name of the song behind each video id, which names its cover.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace server {

class SongCatalogue {
public:
    SongCatalogue() = default;
    explicit SongCatalogue(std::unordered_set<std::string> songIds,
                           std::unordered_map<std::string, std::string> videoSongs = {})
        : ids(std::move(songIds)), songOfVideo(std::move(videoSongs)) {}

    // Reads {"songList":[{"songID":..,"videoID":..,"songName":..},...]}; nullopt with the
    // fault in words when the file cannot be read, holds no song, or holds an id that is not
    // a plain identifier. A video id that is none, or a name that is no plain file name, is
    // left out of the videos.
    static std::optional<SongCatalogue> Load(const std::filesystem::path& file, std::string& fault);

    bool Contains(const std::string& songId) const { return ids.count(songId) > 0; }
    // The name of the song with this video; null for a video no song has.
    const std::string* SongOfVideo(const std::string& videoId) const;

private:
    std::unordered_set<std::string> ids;
    std::unordered_map<std::string, std::string> songOfVideo;
};

}  // namespace server
