/*
 * Reads the catalogue source and writes the two JSON texts made from it. `LoadCatalogue` parses
 * the file and hands it to `Build`, which checks ids, difficulties and packs by throwing; the
 * loader turns such an exception into an error text. `SongLibJson` and `InterfaceJson` then work
 * on the loaded structure, and both form identifiers through `SongId`, so pack contents match the
 * song rows.
 */
#include "tools/songsynth/Catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace songsynth {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The order here is the order of a song's unlocks and therefore of its rows in the song list. The
// names are also the JSON keys looked up in the source.
const char* const Difficulties[] = {"easy", "normal", "hard"};

// Fields read with `at` are required and throw when missing; those read with `value` fall back to
// a default. Starting life is required for all three difficulties, even one that no song ships.
CatalogueSource Build(const json& doc) {
    CatalogueSource out;
    out.coverServer = doc.at("coverServer").get<std::string>();
    for (const char* difficulty : Difficulties)
        out.life[difficulty] = doc.at("life").at(difficulty).get<int>();
    std::set<std::string> stems, withNormal;
    for (const auto& value : doc.at("songs")) {
        CatalogueSong song;
        song.source = value.at("source").get<std::string>();
        song.id = value.at("id").get<std::string>();
        song.video = value.value("video", "");
        song.serverCover = value.value("serverCover", false);
        // The identifier stem must be unique, but two entries may share one source.
        if (!stems.insert(song.id).second)
            throw std::runtime_error("song id \"" + song.id + "\" is used twice");
        for (const char* difficulty : Difficulties) {
            // The presence of the key is what ships a difficulty: an empty object ships it with no
            // coins, stars or video asked for.
            if (!value.contains(difficulty)) continue;
            const json& lock = value.at(difficulty);
            song.unlocks.push_back(Unlock{difficulty, lock.value("coins", 0), lock.value("stars", 0),
                                          lock.value("video", false)});
        }
        if (song.unlocks.empty()) throw std::runtime_error("song \"" + song.id + "\" ships no difficulty");
        // Filled while the songs are read, so the packs have to be handled after this loop.
        if (value.contains("normal")) withNormal.insert(song.id);
        out.songs.push_back(song);
    }
    out.extraMusic = doc.value("extraMusic", std::vector<std::string>());
    // Stands in for a missing "packs" key, so the loop below simply runs zero times.
    static const json noPacks = json::array();
    for (const auto& value : doc.contains("packs") ? doc.at("packs") : noPacks) {
        PackVersion version{value.at("version").get<std::string>(), {}};
        for (const auto& pack : value.at("packs")) {
            PackSource p{pack.at("id").get<std::string>(), pack.at("name").get<std::string>(),
                         pack.at("songs").get<std::vector<std::string>>()};
            // Packs refer to songs by id, not by source. An unknown id is refused here too, as it
            // is not in the set.
            for (const auto& stem : p.songs) {
                // A pack lists the normal chart of each song.
                if (!withNormal.count(stem)) {
                    throw std::runtime_error("pack \"" + p.id + "\" names " + stem +
                                             ", which has no normal chart");
                }
            }
            version.packs.push_back(p);
        }
        out.versions.push_back(version);
    }
    return out;
}

// Zero or less is written as an empty string, not as "0".
std::string Text(int value) {
    return value > 0 ? std::to_string(value) : std::string();
}

}  // namespace

// The error text is set only on failure and starts with the file path. Malformed JSON, a missing
// field and a failed check in `Build` all end up here.
std::optional<CatalogueSource> LoadCatalogue(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Build(json::parse(text.str()));
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
}

// For example "abc" with "normal" gives "abcn". The difficulty must not be empty, or the result is
// the bare stem.
std::string SongId(const std::string& stem, const std::string& difficulty) {
    return stem + difficulty.substr(0, 1);
}

std::string CoverUrl(const CatalogueSource& catalogue, const CatalogueSong& song) {
    return song.serverCover ? catalogue.coverServer + song.id + ".png" : std::string();
}

std::string SongLibJson(const CatalogueSource& catalogue, const std::map<std::string, Song>& songs) {
    std::string out = "{\"songList\": [";
    bool first = true;
    for (const CatalogueSong& entry : catalogue.songs) {
        // Throws when a source named by the catalogue is not in the map, so all of them must be
        // loaded first.
        const Song& song = songs.at(entry.source);
        for (const Unlock& unlock : entry.unlocks) {
            // Members in the order the game reads them by position.
            ordered_json row;
            row["songID"] = SongId(entry.id, unlock.difficulty);
            row["songName"] = song.name;
            row["artist"] = song.artist;
            row["difficulty"] = unlock.difficulty;
            // Coins and stars are written as text, while hp below stays a number.
            row["unlockCoin"] = Text(unlock.coins);
            row["unlockStar"] = Text(unlock.stars);
            row["videoID"] = entry.video;
            row["hp"] = catalogue.life.at(unlock.difficulty);
            row["imageUrl"] = CoverUrl(catalogue, entry);
            row["unlockVideo"] = unlock.video ? "1" : "";
            // The separator goes before each row, so no comma follows the last one.
            out += first ? "\n  " : ",\n  ";
            out += row.dump();
            first = false;
        }
    }
    out += "\n]}\n";
    return out;
}

std::string PackCoverName(const PackSource& pack) {
    return "PackCover/" + pack.id;
}

std::string InterfaceJson(const CatalogueSource& catalogue) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    ordered_json data = ordered_json::array();
    for (const PackVersion& version : catalogue.versions) {
        ordered_json packs = ordered_json::array();
        for (const PackSource& pack : version.packs) {
            std::string content;
            for (const auto& stem : pack.songs) {
                // Builds one string of quoted ids joined by commas, without brackets: stems a and
                // b give "an","bn". An empty pack gives an empty string.
                content += (content.empty() ? "\"" : ",\"") + SongId(stem, "normal") + "\"";
            }
            ordered_json item;
            item["packID"] = pack.id;
            item["packName"] = pack.name;
            item["songCount"] = std::to_string(pack.songs.size());
            item["contentID"] = content;
            item["coverURL"] = PackCoverName(pack);
            packs.push_back(item);
        }
        ordered_json row;
        row["version"] = version.version;
        row["packList"] = packs;
        data.push_back(row);
    }
    ordered_json doc;
    doc["data"] = data;
    return doc.dump(2) + "\n";
}

}  // namespace songsynth
