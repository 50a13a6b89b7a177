#include "server/SongCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "server/Validation.h"

namespace server {

namespace {

// A name that can stand as a file name of the covers' folder, and nothing else.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 128 && name.front() != '.' &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<SongCatalogue> SongCatalogue::Load(const std::filesystem::path& file, std::string& fault) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault = "cannot read " + file.string();
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("songList") || !doc["songList"].is_array()) {
        fault = file.string() + " has no \"songList\" array";
        return std::nullopt;
    }
    std::unordered_set<std::string> ids;
    std::unordered_map<std::string, std::string> videos;
    for (const auto& song : doc["songList"]) {
        const auto id = song.is_object() ? song.find("songID") : song.end();
        if (id == song.end() || !id->is_string() || !IsIdentifier(id->get<std::string>())) {
            fault = file.string() + ": song " + std::to_string(ids.size() + 1) + " has no usable \"songID\"";
            return std::nullopt;
        }
        ids.insert(id->get<std::string>());
        const std::string video = song.value("videoID", "");
        const std::string name = song.value("songName", "");
        if (IsIdentifier(video) && IsPlainFileName(name)) videos.emplace(video, name);
    }
    if (ids.empty()) {
        fault = file.string() + " lists no song";
        return std::nullopt;
    }
    return SongCatalogue(std::move(ids), std::move(videos));
}

const std::string* SongCatalogue::SongOfVideo(const std::string& videoId) const {
    const auto found = songOfVideo.find(videoId);
    return found == songOfVideo.end() ? nullptr : &found->second;
}

}  // namespace server
