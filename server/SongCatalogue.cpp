/*
 * Turns the catalogue's JSON into two in-memory maps, one keyed by song id and one by video id.
 * Load fills both in a single pass and returns on the first unusable song id, so a caller never
 * gets a half-read catalogue. SongOfVideo then only looks up what that pass kept.
 */
#include "server/SongCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/NumberParse.h"
#include "server/Validation.h"

namespace server {

namespace {

// A name that can stand as a file name of the covers' folder, and nothing else.
bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot also rules out "..", and the 128 limit counts bytes, not characters.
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
    // With exceptions off, malformed JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("songList") || !doc["songList"].is_array()) {
        fault = file.string() + " has no \"songList\" array";
        return std::nullopt;
    }
    SongCatalogue catalogue;
    for (const auto& song : doc["songList"]) {
        const auto id = song.is_object() ? song.find("songID") : song.end();
        if (id == song.end() || !id->is_string() || !IsIdentifier(id->get<std::string>())) {
            fault = file.string() + ": song " + std::to_string(catalogue.songs.size() + 1) +
                    " has no usable \"songID\"";
            return std::nullopt;
        }
        // The game names a chart file so; hp as the game reads it, 10 when it is not a number.
        const auto text = [&song](const char* name) {
            // A missing or non-string field reads as empty, so a song with neither name nor
            // difficulty gets the chart name "-".
            const auto value = song.find(name);
            return value != song.end() && value->is_string() ? value->get<std::string>() : std::string();
        };
        Song entry;
        entry.chartName = text("songName") + "-" + text("difficulty");
        const auto hp = song.find("hp");
        if (hp != song.end() && hp->is_number_integer()) entry.life = hp->get<int>();
        if (hp != song.end() && hp->is_string())
            entry.life = NumberParse::Int(hp->get<std::string>()).value_or(entry.life);
        // emplace keeps the first entry when an id repeats; the same holds for videos below.
        catalogue.songs.emplace(id->get<std::string>(), std::move(entry));
        const std::string video = text("videoID");
        const std::string name = text("songName");
        if (IsIdentifier(video) && IsPlainFileName(name)) catalogue.songOfVideo.emplace(video, name);
    }
    if (catalogue.songs.empty()) {
        fault = file.string() + " lists no song";
        return std::nullopt;
    }
    return catalogue;
}

// The pointer refers into the map, so it must not outlive the catalogue.
const std::string* SongCatalogue::SongOfVideo(const std::string& videoId) const {
    const auto found = songOfVideo.find(videoId);
    return found == songOfVideo.end() ? nullptr : &found->second;
}

}  // namespace server
