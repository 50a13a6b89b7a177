/*
 * Maps a video picture path to a song's cover: the id is cut from between a fixed prefix and
 * suffix, the catalogue turns it into a song name, and StaticFiles serves that song's ".png", byte
 * ranges included.
 */
#include "server/Thumbnails.h"

#include <string_view>

#include "server/Reply.h"

namespace server {
namespace {

constexpr std::string_view Prefix = "/vi/";
constexpr std::string_view Suffix = "/hqdefault.jpg";

}  // namespace

Thumbnails::Thumbnails(const std::filesystem::path& coverFolder, const SongCatalogue& catalogue)
    : covers(coverFolder), songs(catalogue) {}

std::optional<HttpReply> Thumbnails::Serve(const std::string& path, const std::string& rangeHeader) const {
    const std::string_view text(path);
    // Prefix and suffix may share a slash: "/vi/hqdefault.jpg" passes both text checks with 17
    // characters, less than the 18 of the two together. The size check refuses it, and an empty id
    // too, before the subtraction below could wrap around.
    if (!text.starts_with(Prefix) || !text.ends_with(Suffix) || text.size() <= Prefix.size() + Suffix.size())
        return std::nullopt;
    const std::string video(text.substr(Prefix.size(), text.size() - Prefix.size() - Suffix.size()));
    const std::string* song = songs.SongOfVideo(video);
    if (!song) return ToHttp(Failure(404, "not found"));
    return covers.Serve("/" + *song + ".png", rangeHeader);
}

}  // namespace server
