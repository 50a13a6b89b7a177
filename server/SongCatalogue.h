#pragma once
// The song ids scores may be recorded for: those of the game's catalogue file.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

namespace server {

class SongCatalogue {
public:
    SongCatalogue() = default;
    explicit SongCatalogue(std::unordered_set<std::string> songIds) : ids(std::move(songIds)) {}

    // Reads {"songList":[{"songID":..},...]}; nullopt with the fault in words when the file
    // cannot be read, holds no song, or holds an id that is not a plain identifier.
    static std::optional<SongCatalogue> Load(const std::filesystem::path& file, std::string& fault);

    bool Contains(const std::string& songId) const { return ids.count(songId) > 0; }

private:
    std::unordered_set<std::string> ids;
};

}  // namespace server
