#pragma once
// The pictures the game asks for a song's video at "/vi/{video id}/hqdefault.jpg" (its
// unlock announcement shows them): no video service stands behind the catalogue, so each is
// the song's own cover from the game's assets, found by the song's name.

#include <filesystem>
#include <optional>
#include <string>

#include "server/HttpMessage.h"
#include "server/SongCatalogue.h"
#include "server/StaticFiles.h"

namespace server {

class Thumbnails {
public:
    Thumbnails(const std::filesystem::path& coverFolder, const SongCatalogue& catalogue);

    // None for a path of another shape; 404 for a video no song of the catalogue has, or
    // whose song has no cover.
    std::optional<HttpReply> Serve(const std::string& path, const std::string& rangeHeader) const;

private:
    StaticFiles covers;
    SongCatalogue songs;
};

}  // namespace server
